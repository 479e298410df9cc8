// Colours, fonts and pictures on Qt's side.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/qt/QtBridge.h"

// One-pixel frame drawn just inside r. The bottom and right edges are drawn last, so the shared
// bottom-left and top-right corners take their colour.
void qtbridge::DrawBevelRect(QPainter& p, QRect r, bool lowered) {
    QColor dark(0x80, 0x80, 0x80), light(Qt::white);
    QColor topLeft = lowered ? dark : light, bottomRight = lowered ? light : dark;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

namespace qtbridge {

// With the top bit set, the low byte is the index of a system colour. Otherwise red is in the
// lowest byte, then green, then blue, so 0x0000FF gives pure red.
QColor ToQColor(TColor c) {
    if (c & 0x80000000) {
        switch (c & 0xFF) {
        case 0x05: return QColor(Qt::white);        // window
        case 0x08: return QColor(Qt::black);        // window text
        case 0x12: return QColor(Qt::black);        // button text
        case 0x04: return QColor(0xF0, 0xF0, 0xF0); // menu
        case 0x11: return QColor(0x80, 0x80, 0x80); // grey text
        default: return QColor(0xF0, 0xF0, 0xF0);   // button face and the rest
        }
    }
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont ToQFont(const TFont& f) {
    QString family = QString::fromStdString(f.Name);
    if (family == "MS Sans Serif") family = "Liberation Sans";
    else if (family == "Wingdings") family = "DejaVu Sans";
    QFont q(family);
    // The sign of Height is dropped, so -11 and 11 give the same pixel size. The floor of 1 is
    // needed because Qt rejects a pixel size of zero.
    q.setPixelSize(std::max(1, ScaleToScreen(f.Height < 0 ? -f.Height : f.Height)));
    q.setBold(f.Style.count(TFontStyle::fsBold) > 0);
    q.setItalic(f.Style.count(TFontStyle::fsItalic) > 0);
    q.setUnderline(f.Style.count(TFontStyle::fsUnderline) > 0);
    q.setStrikeOut(f.Style.count(TFontStyle::fsStrikeOut) > 0);
    return q;
}

// A picture that can't be loaded comes back as a null pixmap of width 0, which ImageListPicture
// then turns into an empty picture for any index.
QPixmap LoadPicture(const String& resource) {
    QPixmap p(QString::fromStdString(resource));
    return p;
}

} // namespace qtbridge
