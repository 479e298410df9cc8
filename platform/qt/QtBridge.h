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

// Shows a hidden window, its frame centred on the screen when asked; at its first showing the keyboard
// focus goes to the first control of its tab order that can take it.
void ShowForm(TForm* form, bool centre, bool first);
void HideForm(TForm* form);
// Brings a shown window up: restored when minimised, raised and activated.
void RaiseForm(TForm* form);
// A window is about to be shown modally above owner (nullptr: it disabled nothing); EndModal once it has
// closed.
void BeginModal(TForm* form, TForm* owner);
void EndModal(TForm* form);
void DestroyForm(TForm* form);

QColor ToQColor(TColor c);
QFont ToQFont(const TFont& f);
QPixmap LoadPicture(const String& resource);
void SetOverrideCursor(TCursor c);
String ExecutablePath();

} // namespace qtbridge
