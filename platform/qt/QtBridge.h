// What the layer's plain code asks of Qt. Only the layer includes this.
#pragma once

#include <cstdint>

#include "platform/Graphics.h"

class QWidget;
class TForm;
class QColor;
class QCursor;
class TImageList;
class QFont;
class QPixmap;
class QPainter;
class QRect;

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
// Unbinds the widget of a control that goes and deletes it once the running event is over.
void ReleaseWidget(QWidget* w);

QColor ToQColor(TColor c);
QFont ToQFont(const TFont& f);
QPixmap LoadPicture(const String& resource);
// A one-pixel bevel along the rectangle's edges: dark above and left when lowered, light when raised.
void DrawBevelRect(QPainter& p, QRect r, bool lowered);
// The picture `index` of an image list's strip; a null picture when it has none.
QPixmap ImageListPicture(const TImageList* list, int index);

// The cursor that the screen's cursor table gives for a cursor number.
QCursor CursorOf(TCursor c);
// The stock cursor of a number (the arrow for any number that is not a stock one), never destroyed.
HCURSOR StockCursor(TCursor c);
// Brings the widgets and the screen's cursor that show the number up to date with the table.
void CursorTableChanged(TCursor c);
void SetOverrideCursor(TCursor c);
// The text with every letter in capitals (or in small letters), character by character after Unicode's
// one-to-one case mapping, the same in every locale: "quiz" gives "QUIZ" also under a Turkish locale,
// and no character becomes two ("ß" stays).
String UnicodeUpper(const String& text);
String UnicodeLower(const String& text);

} // namespace qtbridge
