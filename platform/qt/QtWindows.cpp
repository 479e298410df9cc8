// Cursors: the program's cursor resources made into black-and-white cursors, and the stock shapes.
#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <map>

#include "platform/Windows.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/QtWindows.h"

namespace {

struct CursorObject {
    QCursor cursor;
    bool stock = false;
};

std::map<String, String>& ModuleResources() {
    static std::map<String, String> resources;
    return resources;
}

// The hotspot of an XPM picture: the fifth and sixth numbers of its values line.
QPoint HotSpotOf(const QByteArray& text) {
    int start = text.indexOf('"');
    int end = start < 0 ? -1 : text.indexOf('"', start + 1);
    if (end < 0) return QPoint(0, 0);
    int w, h, colours, chars, x, y;
    QByteArray values = text.mid(start + 1, end - start - 1);
    if (std::sscanf(values.constData(), "%d %d %d %d %d %d", &w, &h, &colours, &chars, &x, &y) != 6)
        return QPoint(0, 0);
    return QPoint(x, y);
}

// Opaque pixels are drawn, the dark ones black and the rest white; transparent ones show what lies under.
QCursor MonochromeCursor(const QImage& picture, QPoint hotSpot) {
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage bits(argb.size(), QImage::Format_RGB32), mask(argb.size(), QImage::Format_RGB32);
    bits.fill(Qt::white);
    mask.fill(Qt::white);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            QRgb p = argb.pixel(x, y);
            if (qAlpha(p) < 128) continue;
            mask.setPixel(x, y, qRgb(0, 0, 0));
            if (qGray(p) < 128) bits.setPixel(x, y, qRgb(0, 0, 0));
        }
    const auto mono = Qt::MonoOnly | Qt::ThresholdDither;
    return QCursor(QBitmap::fromImage(bits, mono), QBitmap::fromImage(mask, mono), hotSpot.x(), hotSpot.y());
}

} // namespace

String SetModuleResource(const String& name, const String& path) {
    auto& resources = ModuleResources();
    auto it = resources.find(name);
    String previous = it == resources.end() ? String() : it->second;
    if (path.empty()) {
        if (it != resources.end()) resources.erase(it);
    } else {
        resources[name] = path;
    }
    return previous;
}

HCURSOR LoadCursorA(HINSTANCE module, const char* name) {
    if (module != HInstance || !name) return nullptr;
    auto it = ModuleResources().find(name);
    if (it == ModuleResources().end()) return nullptr;
    qtbridge::EnsureApplication();
    QFile file(QString::fromStdString(it->second));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    QByteArray text = file.readAll();
    QImage picture;
    if (!picture.loadFromData(text) || picture.isNull()) return nullptr;
    return new CursorObject{MonochromeCursor(picture, HotSpotOf(text))};
}

bool DestroyCursor(HCURSOR cursor) {
    auto* c = static_cast<CursorObject*>(cursor);
    if (!c || c->stock) return false;
    delete c;
    return true;
}

QCursor QCursorOf(HCURSOR cursor) { return static_cast<CursorObject*>(cursor)->cursor; }

HCURSOR StockCursorOfShape(Qt::CursorShape shape) {
    // Made once and kept for the whole run, as the system's own cursors are.
    static auto* stock = new std::map<Qt::CursorShape, CursorObject>;
    auto it = stock->find(shape);
    if (it == stock->end()) it = stock->emplace(shape, CursorObject{QCursor(shape), true}).first;
    return &it->second;
}
