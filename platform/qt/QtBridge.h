// What the layer's plain code asks of Qt. Only the layer includes this.
#pragma once

#include <cstdint>

#include "../Forms.h"

class QWidget;
class QColor;
class QFont;
class QPixmap;

namespace qtbridge {

void EnsureApplication();
// Handles the input and window events waiting now; with wait, blocks until one comes or the time runs out
// (timeoutMs < 0: no limit).
void ProcessEvents(bool wait, std::int64_t timeoutMs);

void ShowForm(TForm* form, bool centre);
void HideForm(TForm* form);
void RaiseForm(TForm* form);
void DestroyForm(TForm* form);

QColor ToQColor(TColor c);
QFont ToQFont(const TFont& f);
QPixmap LoadPicture(const String& resource);
void SetOverrideCursor(TCursor c);
// The text with every letter in capitals (or in small letters), character by character after Unicode's
// one-to-one case mapping, the same in every locale: "quiz" gives "QUIZ" also under a Turkish locale,
// and no character becomes two ("ß" stays).
String UnicodeUpper(const String& text);
String UnicodeLower(const String& text);

} // namespace qtbridge
