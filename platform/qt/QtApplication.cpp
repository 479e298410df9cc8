// The Qt application under our loop: event pumping, input dispatch (modality, menu shortcuts, help
// keys, default buttons, mouse capture), fonts, colours and pictures.
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <climits>
#include <cstdio>
#include <ctime>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "platform/Menus.h"
#include "platform/qt/QtWidgets.h"

namespace {

// Gives the shortcut number of a letter, digit or function key with its modifiers, and 0 for other
// keys, which therefore never match a menu item. Ctrl+C gives 'A' + 2 = 'C' joined with scCtrl,
// and F5 gives 112 + 4 = 116.
TShortCut ShortCutOf(const QKeyEvent* e) {
    int key = e->key();
    unsigned vk = 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) vk = 'A' + (key - Qt::Key_A);
    else if (key >= Qt::Key_0 && key <= Qt::Key_9) vk = '0' + (key - Qt::Key_0);
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F24) vk = 112 + (key - Qt::Key_F1);
    else return 0;
    TShortCut s = vk;
    Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ControlModifier) s |= scCtrl;
    if (m & Qt::AltModifier) s |= scAlt;
    if (m & Qt::ShiftModifier) s |= scShift;
    return s;
}

TMouseButton ButtonOf(Qt::MouseButton b) {
    if (b == Qt::RightButton) return TMouseButton::mbRight;
    if (b == Qt::MiddleButton) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

// The buttons are those held at the time of the event: on a press the pressed button is among
// them, on a release the released one is not.
TShiftState ShiftOf(const QMouseEvent* e) {
    TShiftState s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= ssShift;
    if (e->modifiers() & Qt::ControlModifier) s |= ssCtrl;
    if (e->modifiers() & Qt::AltModifier) s |= ssAlt;
    if (e->buttons() & Qt::LeftButton) s |= ssLeft;
    if (e->buttons() & Qt::RightButton) s |= ssRight;
    if (e->buttons() & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// Input for our windows, before Qt's widgets see it.
class InputFilter : public QObject {
public:
    // A result of true ends the event here and Qt's widget does not get it; false lets it go on as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            return Key(w, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return Press(w, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return Release(w, static_cast<QMouseEvent*>(event));
        case QEvent::Enter:
        case QEvent::Leave: {
            // Only the control's own widget: a window's client area stands for the window.
            TControl* c = ControlOfWidget(w);
            if (c && c->Widget() == w && !dynamic_cast<TForm*>(c)) {
                if (event->type() == QEvent::Enter) Application->Dispatch([&] { c->HandleMouseEnter(); });
                else Application->Dispatch([&] { c->HandleMouseLeave(); });
            }
            return false;
        }
        case QEvent::ShortcutOverride:
            // A key that reaches a disabled window is taken from the shortcuts (the menu bar's access
            // keys among them), then dropped as a key press.
            if (!Disabled(w)) return false;
            event->accept();
            return true;
        case QEvent::Shortcut:
        case QEvent::KeyRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return Disabled(w);
        default:
            return false;
        }
    }

private:
    // Input for a window that a modal window or a message box disabled, or for a menu of it.
    static bool Disabled(QWidget* w) {
        TForm* form = FormOfWidget(w);
        return form && !form->WindowEnabled();
    }

    // Works from the narrowest case outwards: a disabled window drops the key, an open menu takes
    // F1 for itself, then the main menu's shortcuts are tried, and last the keys with a fixed
    // meaning.
    bool Key(QWidget* w, QKeyEvent* e) {
        if (!w) return false;
        if (Disabled(w)) return true;
        // A popup menu is a window of its own. Keys other than F1 go on to Qt, which moves through
        // the menu with them.
        if (auto* menu = qobject_cast<QMenu*>(w->window())) {
            if (e->key() == Qt::Key_F1 && menu->property("quorvaneMenu").toBool()) {
                int context = menu->property("helpContext").toInt();
                if (QAction* a = menu->activeAction()) {
                    auto* item = static_cast<TMenuItem*>(a->property("menuItem").value<void*>());
                    // Climbs to the nearest item that has a help number. An item with 0 under a
                    // parent with 120 gives 120; when none has one, the menu's own number stands.
                    for (; item && item->HelpContext == 0; item = item->ParentItem()) {
                    }
                    if (item) context = item->HelpContext;
                }
                Application->Dispatch([&] { Application->HelpContext(context); });
                return true;
            }
            return false;
        }
        TForm* form = FormOfWidget(w);
        if (!form) return false;

        TForm* main = Application->MainForm();
        // The main window's shortcuts work from any of our windows whose input is enabled, but not
        // while the main window itself is disabled, as it is behind a modal window.
        if (TShortCut s = ShortCutOf(e); s && main && main->WindowEnabled() && main->Menu()) {
            if (TMenuItem* item = main->Menu()->FindShortCut(s)) {
                // A disabled item still uses up the key, so it does not reach the focused control
                // as typing.
                if (item->Enabled()) item->Click();
                return true;
            }
        }
        switch (e->key()) {
        case Qt::Key_F1: {
            int context = form->HelpContext;
            // The innermost control with a help number wins over the form's own. With no focused
            // widget the loop does not run and the form's number is used.
            for (QWidget* f = QApplication::focusWidget(); f && f != form->Window(); f = f->parentWidget()) {
                if (TControl* c = ControlOfWidget(f); c && c->HelpContext) {
                    context = c->HelpContext;
                    break;
                }
            }
            if (context) Application->Dispatch([&] { Application->HelpContext(context); });
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QWidget* focus = QApplication::focusWidget();
            // A focused push button takes Return before the default button does. The form is
            // compared because the focus may be in another window than the one that got the key.
            if (auto* b = qobject_cast<QPushButton*>(focus); b && FormOfWidget(b) == form) {
                if (b->isEnabled()) b->click();
                return true;
            }
            if (TBitBtn* d = form->DefaultButton()) d->Click();
            return true;
        }
        case Qt::Key_Escape:
            return true;
        default:
            return false;
        }
    }

    // Presses on Qt's own buttons are left to Qt, which reports them through the clicked signal.
    // Other controls that take clicks are captured here until the same button is released.
    bool Press(QWidget* w, QMouseEvent* e) {
        TForm* form = FormOfWidget(w);
        if (!form) return false;
        if (!form->WindowEnabled()) return true;
        if (qobject_cast<QAbstractButton*>(w)) return false;
        TControl* c = ControlOfWidget(w);
        if (!c || !c->TakesClicks()) return false;
        if (!c->Enabled()) return true;
        // While one button is held, a press of a second one is dropped, so a control gets one
        // matching release for its press.
        if (captured_) return true;
        captured_ = c;
        button_ = e->button();
        QPoint p = e->position().toPoint();
        c->NotifyMouseDown(ButtonOf(e->button()), ShiftOf(e), p.x(), p.y());
        return true;
    }

    bool Release(QWidget* w, QMouseEvent* e) {
        if (!captured_) {
            TForm* form = FormOfWidget(w);
            return form && !form->WindowEnabled();
        }
        if (e->button() != button_) return true;
        TControl* c = captured_;
        // Cleared before the handlers run: a click may open a modal window that handles events of
        // its own, and those must find no old capture.
        captured_ = nullptr;
        QWidget* parent = c->Parent() ? c->Parent()->ClientWidget() : nullptr;
        // The release may land on another widget, so the point is taken from the screen position
        // into the parent's coordinates, in which the control's rectangle is compared.
        QPoint local = parent ? parent->mapFromGlobal(e->globalPosition().toPoint()) : QPoint(-1, -1);
        QRect rect = WidgetRectOf(c);
        bool inside = rect.contains(local);
        // For a control at (40, 30) a release at (45, 37) of the parent gives (5, 7). Left of or
        // above the control the values are negative.
        QPoint p = local - rect.topLeft();
        // The click comes before the mouse-up, and only for the left button released within the
        // control; the mouse-up comes wherever the pointer is.
        if (e->button() == Qt::LeftButton && inside) c->NotifyClick();
        c->NotifyMouseUp(ButtonOf(e->button()), ShiftOf(e), p.x(), p.y());
        return true;
    }

    // The control that got the last press, null when no press is pending. It is not owned.
    TControl* captured_ = nullptr;
    Qt::MouseButton button_ = Qt::NoButton;
};

QApplication* qapp = nullptr;

} // namespace

// A widget that was not bound has no such property and gives null, so callers can walk up through
// Qt's inner widgets and test each one.
TControl* ControlOfWidget(QWidget* w) {
    return w ? static_cast<TControl*>(w->property("tcontrol").value<void*>()) : nullptr;
}

// Stored as the address of the TControl part, since reading it back casts from void* to TControl*
// and needs exactly that address.
void BindWidget(QWidget* w, TControl* c) { w->setProperty("tcontrol", QVariant::fromValue(static_cast<void*>(c))); }

String ReadResourceText(const String& path) {
    qtbridge::EnsureApplication();
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) throw EFormError("cannot read " + path);
    return f.readAll().toStdString();
}

namespace {

// Qt's messages while the toolkit starts: held back, and given on once it has started. When it cannot
// start (no display, though one was named), Qt would abort with a page of advice; the program ends
// with one line instead.
class StartMessages {
public:
    StartMessages() : previous_(qInstallMessageHandler(&StartMessages::Hold)) {}
    ~StartMessages() {
        // Qt's former handler goes back first, so that the held messages reach it and are not held
        // again.
        qInstallMessageHandler(previous_);
        for (const auto& [type, context, text] : held_) {
            // The copies turn missing names into empty ones; they are handed on as null again, as
            // Qt gives them.
            const QByteArray file = context.file, function = context.function, category = context.category;
            QMessageLogContext copy(file.isEmpty() ? nullptr : file.constData(), context.line,
                                    function.isEmpty() ? nullptr : function.constData(),
                                    category.isEmpty() ? nullptr : category.constData());
            qt_message_output(type, copy, text);
        }
    }

private:
    // Qt's context only points to its texts, which need not outlast the call, so they are copied.
    struct Context {
        QByteArray file;
        int line = 0;
        QByteArray function, category;
    };
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            // The warning before the fatal message says why ("could not connect to display :9").
            QString reason;
            for (const auto& [_, c, t] : held_)
                if (reason.isEmpty() && c.category.startsWith("qt.qpa")) reason = t;
            std::fprintf(stderr, "quorvane: No display can be opened%s%s\n", reason.isEmpty() ? "" : ": ",
                         reason.toLocal8Bit().constData());
            // The immediate exit below does not flush the C streams. It has to happen in here,
            // because Qt aborts once the handler returns from a fatal message.
            std::fflush(stderr);
            ::_exit(1);
        }
        held_.push_back({type, Context{context.file, context.line, context.function, context.category}, text});
    }

    static inline std::vector<std::tuple<QtMsgType, Context, QString>> held_;
    QtMessageHandler previous_;
};

} // namespace

namespace qtbridge {

// Does its work once; later calls return at once. An application that already exists is taken over
// and given the same style, colours and input filter.
void EnsureApplication() {
    if (qapp) return;
    if (QCoreApplication::instance()) {
        qapp = qobject_cast<QApplication*>(QCoreApplication::instance());
    } else {
        // The toolkit picks its window system from these; without any, it could open no window.
        const bool platformNamed = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
        if (!platformNamed && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            throw Exception("No display can be opened: neither DISPLAY nor WAYLAND_DISPLAY is set");
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must outlast this call.
        static int argc = 1;
        static char name[] = "quorvane";
        static char* argv[] = {name, nullptr};
        StartMessages held;
        qapp = new QApplication(argc, argv);
    }
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Disabled controls write their text in the desktop's grey text colour.
    QPalette palette = QApplication::style()->standardPalette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, qtbridge::ToQColor(clGrayText));
    QApplication::setPalette(palette);
    // Otherwise Qt would ask its application to quit when the last window closes, while the
    // program's own loop decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("Quorvane");
    QApplication::setDesktopFileName("quorvane");
    // Installed on the application, the filter sees the events of all its widgets before they do.
    // A second one would handle the same input twice.
    qapp->installEventFilter(new InputFilter());
}

void ProcessEvents(bool wait, std::int64_t timeoutMs) {
    if (!wait) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // Nothing is connected to the timer: its event alone ends the wait below. It goes with this
    // call, so an early return leaves no timer behind.
    QTimer wake;
    if (timeoutMs >= 0) {
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // The timer takes an int, so a longer wait is cut to INT_MAX: 3000000000 ms becomes
        // 2147483647 ms.
        wake.start(static_cast<int>(std::min<std::int64_t>(timeoutMs, INT_MAX)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

QColor ToQColor(TColor c) {
    // With the top bit set, the low byte is the number of a system colour and not a red value.
    if (c & 0x80000000) {
        switch (c & 0xFF) {
        case 0x05: return QColor(Qt::white);   // window
        case 0x08: return QColor(Qt::black);   // window text
        case 0x12: return QColor(Qt::black);   // button text
        case 0x04: return QColor(0xF0, 0xF0, 0xF0); // menu
        case 0x11: return QColor(0x80, 0x80, 0x80); // grey text
        default: return QColor(0xF0, 0xF0, 0xF0); // button face and the rest
        }
    }
    // Red is in the lowest byte and blue in the third: 0x804020 gives red 0x20, green 0x40 and
    // blue 0x80.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont ToQFont(const TFont& f) {
    QString family = QString::fromStdString(f.Name);
    if (family == "MS Sans Serif") family = "Liberation Sans";
    else if (family == "Wingdings") family = "DejaVu Sans";
    QFont q(family);
    // The sign of the height is dropped, so -11 and 11 give the same size. Qt refuses a pixel size
    // of 0, hence the least value of 1.
    q.setPixelSize(std::max(1, ScaleToScreen(f.Height < 0 ? -f.Height : f.Height)));
    q.setBold(f.Style.count(TFontStyle::fsBold) > 0);
    q.setItalic(f.Style.count(TFontStyle::fsItalic) > 0);
    q.setUnderline(f.Style.count(TFontStyle::fsUnderline) > 0);
    q.setStrikeOut(f.Style.count(TFontStyle::fsStrikeOut) > 0);
    return q;
}

QPixmap LoadPicture(const String& resource) {
    // A picture that cannot be loaded raises nothing and comes back as a null pixmap.
    QPixmap p(QString::fromStdString(resource));
    return p;
}

void SetOverrideCursor(TCursor c) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Qt keeps override cursors on a stack. It was emptied above, so at most this one is on it,
    // and crDefault leaves the widgets' own cursors showing.
    if (c != crDefault) QApplication::setOverrideCursor(CursorOf(c));
    // The cursor shows at once, also when no message is served for a while (the puzzle search).
    if (QGuiApplication::platformName() == "xcb")
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
            xcb_flush(x11->connection());
}

} // namespace qtbridge
