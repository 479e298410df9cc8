// A window's Qt side, the application under our loop (event pumping, input dispatch: modality, menu
// shortcuts, help keys, default buttons, mouse capture) and the screen's cursor table on the widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "platform/Menus.h"
#include "platform/qt/QtForms.h"
#include "platform/qt/QtWindows.h"

// The window is a frame round one client widget, which the layout keeps below the menu bar and
// inside the border. Both are bound to the form, so ControlOfWidget finds it from either; code
// that wants only a control's own widget must compare with Widget(). The client fills its own
// background, which is why TForm::PushColor sets the colour there.
FormWindow::FormWindow(TForm* form) : QWidget(nullptr, Qt::Window), form_(form), client_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
    client_->setAutoFillBackground(true);
    BindWidget(this, form);
    BindWidget(client_, form);
}

void FormWindow::setMenuBar(QMenuBar* bar) {
    menuBar_ = bar;
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
    // The bar takes height from the window, so the outer size is worked out again to leave the
    // client as large as before.
    fitToClient();
}

// The form's Width and Height are those of the client area, and the window grows round it. If
// scaling changes nothing, a form of 300 by 200 with a border of 4 and a menu bar 22 high gets a
// window of 308 by 230. Call this again after a change to the size, the border or the menu.
void FormWindow::fitToClient() {
    int border = ScaleToScreen(form_->BorderWidth);
    layout()->setContentsMargins(border, border, border, border);
    client_->setFixedSize(ScaleToScreen(form_->Width()), ScaleToScreen(form_->Height()));
    int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    setFixedSize(client_->width() + 2 * border, client_->height() + 2 * border + menu);
}

void FormWindow::rememberFocus() { lastFocus_ = focusWidget(); }

void FormWindow::restoreFocus() {
    // A widget that was hidden or disabled in the meantime is passed over, and the focus stays
    // where it is. Since a child counts as visible only while its window is, this has to run after
    // show().
    if (lastFocus_ && lastFocus_->isVisible() && lastFocus_->isEnabled()) lastFocus_->setFocus();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // Ignoring the event keeps Qt from hiding the window; what happens next is up to the form's
    // answer to the close request.
    e->ignore();
    form_->NotifyCloseRequest();
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // A window that a modal one disabled hands the activation on to it.
        if (form_->WindowEnabled()) form_->NotifyActivated();
        else BringUpModalWindow();
    }
    return QWidget::event(e);
}

// The parent is ignored, since a form is a top-level window. No BindWidget call is needed here:
// the FormWindow constructor does it.
QWidget* TForm::MakeWidget(QWidget*) {
    window_ = new FormWindow(this);
    return window_;
}

QWidget* TForm::ClientWidget() const { return window_ ? window_->client() : nullptr; }

QWidget* TWinControl::ClientWidget() const { return Widget(); }

void TForm::PushAll() {
    // Does not go through TControl::PushAll, so neither place nor visibility is pushed here;
    // ShowForm and HideForm see to showing the window. Before the window exists there is nothing
    // to push.
    if (!window_) return;
    PushCaption();
    PushColor();
    PushFont();
    window_->fitToClient();
}

void TForm::PushCaption() {
    if (window_) window_->setWindowTitle(QString::fromStdString(Caption()));
}

void TForm::PushColor() {
    if (!window_) return;
    QPalette p = window_->client()->palette();
    p.setColor(QPalette::Window, qtbridge::ToQColor(Color()));
    window_->client()->setPalette(p);
}

void TForm::ApplyWindowFrame() {
    Qt::WindowFlags flags = Qt::Window;
    if (BorderStyle == TFormBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off Qt's default set of title bar buttons, so the window gets
        // just those added below. A dialog has no minimize button even if BorderIcons asks for
        // one, and only a sizeable window can have a maximize button.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (BorderIcons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((BorderIcons & biMinimize) && BorderStyle != TFormBorderStyle::bsDialog)
            flags |= Qt::WindowMinimizeButtonHint;
        if ((BorderIcons & biMaximize) && BorderStyle == TFormBorderStyle::bsSizeable)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // Changing the flags hides a window that is showing, so it has to be shown again afterwards.
    window_->setWindowFlags(flags);
    if (!IconResource.empty()) window_->setWindowIcon(QIcon(QString::fromStdString(IconResource)));
    if (menu_) window_->setMenuBar(menu_->BuildMenuBar(window_));
    // Needed even after setMenuBar, which fits the window only when the form has a menu.
    window_->fitToClient();
}

// A popup is a top-level window of its own, so the search goes on from its parent widget: a menu
// opened from a form leads back to that form. Any other top-level window, such as a message box,
// ends the search with null, as does a null widget.
TForm* FormOfWidget(QWidget* w) {
    while (w) {
        QWidget* top = w->window();
        if (auto* fw = dynamic_cast<FormWindow*>(top)) return fw->form();
        if (top->windowType() != Qt::Popup) return nullptr;
        w = top->parentWidget();
    }
    return nullptr;
}

namespace {

// The modal windows open now, the innermost last.
std::vector<QPointer<QWidget>>& ModalWindows() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // The zero has the server create the atom if the name is new to it. The reply is allocated by
    // xcb and belongs to the caller; without one the result is XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The frame that the window manager is going to put round a window that is not mapped yet, asked of it
// with _NET_REQUEST_FRAME_EXTENTS; empty when it does not answer within half a second.
QMargins ExpectedFrame(QWidget* w) {
    // Asking for the id makes Qt create the native window without showing it. The X requests below
    // need that id.
    w->winId();
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an X11 connection there is nothing to ask, and the margins Qt knows for the window
    // have to do.
    if (!x11 || !x11->connection()) return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    xcb_connection_t* c = x11->connection();
    auto window = static_cast<xcb_window_t>(w->winId());
    // The tree is fetched only for the root window of the screen that this window is on: the list
    // of supported features is read from it, and the request is sent to it.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree) return QMargins();
    xcb_window_t root = tree->root;
    std::free(tree);

    xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = Atom(c, "_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t* supported = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool answers = false;
    if (supported && supported->format == 32) {
        auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported));
        // The length is in bytes and an atom takes four: 40 bytes are 10 atoms.
        int n = xcb_get_property_value_length(supported) / 4;
        answers = std::find(atoms, atoms + n, request) != atoms + n;
    }
    std::free(supported);
    // A window manager that does not list the request would leave the loop below waiting its full
    // time for nothing.
    if (!answers) return QMargins();

    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = request;
    // The request goes to the root window with the two substructure masks, because that is where a
    // window manager listens for client messages.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    // The answer comes as a property on the window, so it is polled for: 250 tries with 2 ms
    // between them make the half second.
    for (int attempt = 0; attempt < 250; ++attempt) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
            auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
            // The property lists left, right, top, bottom, while QMargins takes left, top, right,
            // bottom. Values of 4, 4, 24, 4 thus become a top margin of 24 and 4 on the other
            // sides.
            QMargins m(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                       static_cast<int>(v[3]));
            std::free(r);
            return m;
        }
        std::free(r);
        usleep(2000);
    }
    return QMargins();
}

void BringUp(QWidget* w) {
    // Only the minimized bit is cleared, so a window that was maximized before comes back
    // maximized.
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}

} // namespace

void PushModalWindow(QWidget* w, TForm* owner) {
    // The transient parent is set on the native window, which may not exist before the first show;
    // asking for the id creates it. Without an owner, any earlier transient parent is cleared.
    w->winId();
    if (QWindow* handle = w->windowHandle())
        handle->setTransientParent(owner && owner->Window() ? owner->Window()->windowHandle() : nullptr);
    ModalWindows().push_back(w);
}

void PopModalWindow(QWidget* w) {
    auto& windows = ModalWindows();
    // Removes the window wherever it stands in the list, along with entries whose window has been
    // destroyed, so the last entry is again the innermost open one.
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; }),
                  windows.end());
}

void BringUpModalWindow() {
    auto& windows = ModalWindows();
    if (windows.empty() || windows.back().isNull()) return;
    // The queued call holds a guarded pointer: if the window is deleted before the call runs, the
    // pointer is null and nothing happens.
    QPointer<QWidget> top = windows.back();
    // After the activation that asked for it has been handled.
    QMetaObject::invokeMethod(
        qApp,
        [top] {
            if (top && top->isVisible()) BringUp(top);
        },
        Qt::QueuedConnection);
}

namespace qtbridge {

void ShowForm(TForm* form, bool centre, bool first) {
    FormWindow* w = form->Window();
    if (centre) {
        w->adjustSize();
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            QRect area = screen->availableGeometry();
            QMargins frame = ExpectedFrame(w);
            QSize size = w->size().grownBy(frame);
            // The size with its frame is centred in the free area, then the frame's left and top
            // are added to reach the client corner. With an area of 1920 by 1040 at the origin, a
            // window of 600 by 400 and a frame of 4 left, right and below and 24 above, the whole
            // is 608 by 428 and the corner lands at 660, 330.
            QPoint client = area.topLeft() + QPoint((area.width() - size.width()) / 2 + frame.left(),
                                                    (area.height() - size.height()) / 2 + frame.top());
            // The client area's place (move() would count the frame that Qt knows of, none yet here).
            w->setGeometry(QRect(client, w->size()));
        }
    }
    // The focus is settled in three steps, each overriding the one before: the first control in
    // tab order on a first showing, then the widget remembered by HideForm, and last the form's
    // ActiveControl if it has a widget.
    if (first) FocusFirstInTabOrder(form);
    w->show();
    w->restoreFocus();
    // Focus marks show from the start, not only once the keyboard has moved the focus (showing a window
    // clears this).
    w->setAttribute(Qt::WA_KeyboardFocusChange);
    w->raise();
    w->activateWindow();
    if (TWinControl* c = form->ActiveControl(); c && c->Widget()) c->Widget()->setFocus(Qt::OtherFocusReason);
}

void HideForm(TForm* form) {
    // The focus is noted before hiding, which can move it.
    form->Window()->rememberFocus();
    form->Window()->hide();
}

// Deletes the window at once, and with it the client and whatever other child widgets it still
// has.
void DestroyForm(TForm* form) { delete form->Window(); }

void RaiseForm(TForm* form) {
    FormWindow* w = form->Window();
    // A hidden form is left alone: raising does not show it.
    if (w->isVisible()) BringUp(w);
}

void BeginModal(TForm* form, TForm* owner) {
    FormWindow* w = form->Window();
    // The window manager keeps a transient window, which only a dialog can be here, above its parent.
    Qt::WindowType type = owner ? Qt::Dialog : Qt::Window;
    // Only the type bits are exchanged and the hints for buttons and frame stay. The test avoids a
    // needless change, since setting flags hides a visible window.
    if (w->windowType() != type) w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | type);
    // Comes after the flags, because changing them can replace the native window on which the
    // transient parent is set.
    PushModalWindow(w, owner);
}

void EndModal(TForm* form) {
    FormWindow* w = form->Window();
    PopModalWindow(w);
    // A window still showing keeps its type and its transient parent, as changing the flags would
    // hide it. A hidden one goes back to a plain window, ready to be shown without an owner.
    if (w->isVisible()) return;
    if (QWindow* handle = w->windowHandle()) handle->setTransientParent(nullptr);
    if (w->windowType() != Qt::Window)
        w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}

} // namespace qtbridge

// ---- The application: event pumping and input dispatch ------------------------------------------------

namespace {

// Gives the key code with the modifier bits added, or 0 for a key that cannot be a shortcut here;
// callers take 0 as none. Ctrl+F5, for example, is 112 + 4 = 116 with scCtrl.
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

// The button bits are those held after the event: on a press they include the button just pressed,
// on a release they no longer include the one let go.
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
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sits on the application, so events for objects that are not widgets pass
        // through too and give null here; the handlers below cope with that. Returning true ends
        // the event, false lets it go on to its receiver.
        auto* w = qobject_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress: return Key(w, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return Press(w, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: return Release(w, static_cast<QMouseEvent*>(event));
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
        case QEvent::ContextMenu: return Disabled(w);
        default: return false;
        }
    }

private:
    // Input for a window that a modal window or a message box disabled, or for a menu of it.
    static bool Disabled(QWidget* w) {
        // FormOfWidget climbs out of popups, so a menu counts with the form it was opened from. A
        // widget that belongs to no form is not held back.
        TForm* form = FormOfWidget(w);
        return form && !form->WindowEnabled();
    }

    bool Key(QWidget* w, QKeyEvent* e) {
        if (!w) return false;
        if (Disabled(w)) return true;
        if (auto* menu = qobject_cast<QMenu*>(w->window())) {
            // In an open menu only F1 is handled here, and only for menus that carry the mark;
            // other keys stay with QMenu, which needs the arrows, Enter and Escape itself.
            if (e->key() == Qt::Key_F1 && menu->property("quorvaneMenu").toBool()) {
                int context = menu->property("helpContext").toInt();
                if (QAction* a = menu->activeAction()) {
                    auto* item = static_cast<TMenuItem*>(a->property("menuItem").value<void*>());
                    // An item without a help context takes that of its nearest ancestor that has
                    // one. If none has, the context stored on the menu stays.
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
        // The main form's shortcuts work from the other forms too, but only while the main window
        // is enabled, so a modal window blocks them. They come before the other keys, so a menu
        // item may claim F1.
        if (TShortCut s = ShortCutOf(e); s && main && main->WindowEnabled() && main->Menu()) {
            if (TMenuItem* item = main->Menu()->FindShortCut(s)) {
                // A disabled item still uses up its key, which then does nothing else.
                if (item->Enabled()) item->Click();
                return true;
            }
        }
        switch (e->key()) {
        case Qt::Key_F1: {
            int context = form->HelpContext;
            // Looks from the focused widget outwards for the first control with a help context,
            // and falls back on the form's own. If that is 0 as well, no help opens, but the key
            // is still used up.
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
            // A focused push button wins over the form's default button. The form is compared
            // because the focus may be in another window than the one that got the key.
            if (auto* b = qobject_cast<QPushButton*>(focus); b && FormOfWidget(b) == form) {
                if (b->isEnabled()) b->click();
                return true;
            }
            // Enter is used up even without a default button, so no edit field in the form sees
            // it.
            if (TWinControl* d = form->DefaultButton()) d->Click();
            return true;
        }
        // Dropped for a form's widgets; an open menu has had its Escape above.
        case Qt::Key_Escape: return true;
        default:
            // Alt with a letter that no access key took types nothing, as in the platform's edit boxes
            // (Qt's would insert the letter). AltGr combinations carry no Alt modifier here.
            return (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier) &&
                   !e->text().isEmpty() && e->text()[0].isPrint();
        }
    }

    bool Press(QWidget* w, QMouseEvent* e) {
        TForm* form = FormOfWidget(w);
        if (!form) return false;
        if (!form->WindowEnabled()) return true;
        // Qt's buttons track their own press and release, so they are left to do it.
        if (qobject_cast<QAbstractButton*>(w)) return false;
        TControl* c = ControlOfWidget(w);
        if (!c || !c->TakesClicks()) return false;
        // The press on a disabled control ends here; otherwise Qt could pass it on to the parent
        // widget.
        if (!c->Enabled()) return true;
        // One press at a time: while a control holds the mouse, further buttons are ignored until
        // Release lets it go.
        if (captured_) return true;
        captured_ = c;
        button_ = e->button();
        QPoint p = e->position().toPoint();
        c->NotifyMouseDown(ButtonOf(e->button()), ShiftOf(e), p.x(), p.y());
        return true;
    }

    bool Release(QWidget* w, QMouseEvent* e) {
        // With no press in progress, Qt gets the release unless the window is disabled.
        if (!captured_) {
            TForm* form = FormOfWidget(w);
            return form && !form->WindowEnabled();
        }
        // Only the button that began the press ends it: with the left held, a right click in
        // between changes nothing.
        if (e->button() != button_) return true;
        TControl* c = captured_;
        // Let go before the handlers run. A handler may open a message box, which pumps events
        // until it is closed, and Press would drop clicks in that time if a control still held the
        // mouse.
        captured_ = nullptr;
        QWidget* parent = c->Parent() ? c->Parent()->ClientWidget() : nullptr;
        // The release may happen over another widget, so the point is worked out from its global
        // position, in the same parent coordinates as the control's rectangle. For a control at
        // 20, 30, a release at 25, 42 in the parent is reported as 5, 12.
        QPoint local = parent ? parent->mapFromGlobal(e->globalPosition().toPoint()) : QPoint(-1, -1);
        QRect rect = WidgetRectOf(c);
        bool inside = rect.contains(local);
        QPoint p = local - rect.topLeft();
        // A click needs the left button and a release over the control, so dragging off it cancels
        // the click. The click comes before the mouse-up, which is sent in either case.
        if (e->button() == Qt::LeftButton && inside) c->NotifyClick();
        c->NotifyMouseUp(ButtonOf(e->button()), ShiftOf(e), p.x(), p.y());
        return true;
    }

    TControl* captured_ = nullptr;
    Qt::MouseButton button_ = Qt::NoButton;
};

QApplication* qapp = nullptr;

} // namespace

String ReadResourceText(const String& path) {
    qtbridge::EnsureApplication();
    QFile f(QString::fromStdString(path));
    // A path that cannot be opened throws; an empty file gives an empty string.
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
        // The earlier handler goes back first, so that the messages given on below reach it
        // instead of being held again.
        qInstallMessageHandler(previous_);
        for (const auto& [type, context, text] : held_) {
            const QByteArray file = context.file, function = context.function, category = context.category;
            // An empty string is handed on as null, since QMessageLogContext uses null for a field
            // that is not known.
            QMessageLogContext copy(file.isEmpty() ? nullptr : file.constData(), context.line,
                                    function.isEmpty() ? nullptr : function.constData(),
                                    category.isEmpty() ? nullptr : category.constData());
            qt_message_output(type, copy, text);
        }
    }

private:
    // Owns copies of the strings, because a QMessageLogContext only points at text that need not
    // outlive the call to the handler.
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
            // _exit does not flush stdio, so the line is pushed out by hand. Leaving that way also
            // skips the destructors of a toolkit that is only half started.
            std::fflush(stderr);
            ::_exit(1);
        }
        held_.push_back(
            {type, Context{context.file, context.line, context.function, context.category}, text});
    }

    // Static, since Qt's message handler is a plain function pointer and Hold has no object to
    // reach the list through.
    static inline std::vector<std::tuple<QtMsgType, Context, QString>> held_;
    QtMessageHandler previous_;
};

} // namespace

namespace qtbridge {

// May be called as often as needed: once qapp is set, it returns at once. An application object
// that exists already is taken over and gets the same style, palette and input filter.
void EnsureApplication() {
    if (qapp) return;
    if (QCoreApplication::instance()) {
        qapp = qobject_cast<QApplication*>(QCoreApplication::instance());
    } else {
        // The toolkit picks its window system from these; without any, it could open no window.
        const bool platformNamed = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
        // A platform named outright, such as offscreen, may need no display, so the check for one
        // is skipped.
        if (!platformNamed && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            throw Exception("No display can be opened: neither DISPLAY nor WAYLAND_DISPLAY is set");
        // QApplication keeps a reference to argc and the pointer to argv for as long as it lives,
        // so these must not be locals on the stack.
        static int argc = 1;
        static char name[] = "quorvane";
        static char* argv[] = {name, nullptr};
        // Lives to the end of this block, so it covers just the construction below; the held
        // messages come out right after it.
        StartMessages held;
        qapp = new QApplication(argc, argv);
    }
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Disabled controls write their text in the desktop's grey text colour.
    QPalette palette = QApplication::style()->standardPalette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, qtbridge::ToQColor(clGrayText));
    QApplication::setPalette(palette);
    // Hiding the last window must not make Qt quit, as forms are hidden and shown again under our
    // own loop.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("Quorvane");
    QApplication::setDesktopFileName("quorvane");
    qapp->installEventFilter(new InputFilter());
}

void ProcessEvents(bool wait, std::int64_t timeoutMs) {
    if (!wait) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QTimer wake;
    // A wait ends only when some event arrives, so the timer supplies one when the time is up. A
    // negative timeout starts none and waits as long as it takes; a longer one than int holds is
    // cut, so 3000000000 ms becomes 2147483647. As a local, the timer stops when the call returns.
    if (timeoutMs >= 0) {
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(static_cast<int>(std::min<std::int64_t>(timeoutMs, INT_MAX)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void SetOverrideCursor(TCursor c) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Qt stacks override cursors. The loop above empties the stack, so at most one is in force and
    // crDefault leaves each widget its own.
    if (c != crDefault) QApplication::setOverrideCursor(CursorOf(c));
    // The cursor shows at once, also when no message is served for a while (the puzzle search).
    if (QGuiApplication::platformName() == "xcb")
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
            xcb_flush(x11->connection());
}

} // namespace qtbridge

// ---- The screen's cursors ------------------------------------------------------------------------------

namespace qtbridge {

HCURSOR StockCursor(TCursor c) {
    // Only the hourglass and the hand have shapes of their own here; any other number gives the
    // arrow.
    Qt::CursorShape shape = c == crHourGlass   ? Qt::WaitCursor
                            : c == crHandPoint ? Qt::PointingHandCursor
                                               : Qt::ArrowCursor;
    return StockCursorOfShape(shape);
}

QCursor CursorOf(TCursor c) { return QCursorOf(Screen->Cursors(c)); }

void CursorTableChanged(TCursor c) {
    for (QWidget* w : QApplication::allWidgets()) {
        TControl* control = ControlOfWidget(w);
        // The comparison with Widget() skips widgets that are merely bound to a control, such as a
        // form's client area.
        if (control && control->Widget() == w && control->Cursor() == c) w->setCursor(CursorOf(c));
    }
    // An override cursor is a copy made when it was set, so it is set anew if its entry in the
    // table changed.
    if (Screen->Cursor() == c) SetOverrideCursor(c);
}

} // namespace qtbridge
