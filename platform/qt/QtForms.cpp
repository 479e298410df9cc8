#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/GroupCtrls.h"
#include "platform/Menus.h"
#include "platform/qt/QtWidgets.h"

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
    fitToClient();
}

void FormWindow::fitToClient() {
    int border = ScaleToScreen(form_->BorderWidth);
    layout()->setContentsMargins(border, border, border, border);
    client_->setFixedSize(ScaleToScreen(form_->Width()), ScaleToScreen(form_->Height()));
    int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    setFixedSize(client_->width() + 2 * border, client_->height() + 2 * border + menu);
}

void FormWindow::rememberFocus() { lastFocus_ = focusWidget(); }

void FormWindow::restoreFocus() {
    if (lastFocus_ && lastFocus_->isVisible() && lastFocus_->isEnabled()) lastFocus_->setFocus();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    form_->NotifyCloseRequest();
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // A window that a modal one disabled hands the activation on to it.
        if (form_->WindowEnabled())
            form_->NotifyActivated();
        else
            BringUpModalWindow();
    }
    return QWidget::event(e);
}

QRect WidgetRectOf(const TControl* c) {
    if (c->Widget()) return c->Widget()->geometry();
    return QRect();
}

QWidget* TForm::MakeWidget(QWidget*) {
    window_ = new FormWindow(this);
    return window_;
}

QWidget* TForm::ClientWidget() const { return window_ ? window_->client() : nullptr; }

QWidget* TWinControl::ClientWidget() const { return Widget(); }

void TForm::PushAll() {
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
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (BorderIcons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((BorderIcons & biMinimize) && BorderStyle != TFormBorderStyle::bsDialog)
            flags |= Qt::WindowMinimizeButtonHint;
        if ((BorderIcons & biMaximize) && BorderStyle == TFormBorderStyle::bsSizeable)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    window_->setWindowFlags(flags);
    if (!IconResource.empty()) window_->setWindowIcon(QIcon(QString::fromStdString(IconResource)));
    if (menu_) menu_->Attach(this);
    window_->fitToClient();
}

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
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The frame that the window manager is going to put round a window that is not mapped yet, asked of it
// with _NET_REQUEST_FRAME_EXTENTS; empty when it does not answer within half a second.
QMargins ExpectedFrame(QWidget* w) {
    w->winId();
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    xcb_connection_t* c = x11->connection();
    auto window = static_cast<xcb_window_t>(w->winId());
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
        int n = xcb_get_property_value_length(supported) / 4;
        answers = std::find(atoms, atoms + n, request) != atoms + n;
    }
    std::free(supported);
    if (!answers) return QMargins();

    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    for (int attempt = 0; attempt < 250; ++attempt) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
            auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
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
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}

} // namespace

void PushModalWindow(QWidget* w, TForm* owner) {
    w->winId();
    if (QWindow* handle = w->windowHandle())
        handle->setTransientParent(owner && owner->Window() ? owner->Window()->windowHandle() : nullptr);
    ModalWindows().push_back(w);
}

void PopModalWindow(QWidget* w) {
    auto& windows = ModalWindows();
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; }),
                  windows.end());
}

void BringUpModalWindow() {
    auto& windows = ModalWindows();
    if (windows.empty() || windows.back().isNull()) return;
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
            QPoint client = area.topLeft() + QPoint((area.width() - size.width()) / 2 + frame.left(),
                                                    (area.height() - size.height()) / 2 + frame.top());
            // The client area's place (move() would count the frame that Qt knows of, none yet here).
            w->setGeometry(QRect(client, w->size()));
        }
    }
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
    form->Window()->rememberFocus();
    form->Window()->hide();
}

void DestroyForm(TForm* form) { delete form->Window(); }

void RaiseForm(TForm* form) {
    FormWindow* w = form->Window();
    if (w->isVisible()) BringUp(w);
}

void BeginModal(TForm* form, TForm* owner) {
    FormWindow* w = form->Window();
    // The window manager keeps a transient window, which only a dialog can be here, above its parent.
    Qt::WindowType type = owner ? Qt::Dialog : Qt::Window;
    if (w->windowType() != type) w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | type);
    PushModalWindow(w, owner);
}

void EndModal(TForm* form) {
    FormWindow* w = form->Window();
    PopModalWindow(w);
    if (w->isVisible()) return;
    if (QWindow* handle = w->windowHandle()) handle->setTransientParent(nullptr);
    if (w->windowType() != Qt::Window)
        w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
}

} // namespace qtbridge
