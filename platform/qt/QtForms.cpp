#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "../GroupCtrls.h"
#include "../Menus.h"
#include "QtWidgets.h"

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

void FormWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    form_->NotifyCloseRequest();
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && form_->WindowEnabled()) form_->NotifyActivated();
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

namespace qtbridge {

void ShowForm(TForm* form, bool centre, bool first) {
    FormWindow* w = form->Window();
    if (centre) {
        w->adjustSize();
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            QRect area = screen->availableGeometry();
            QSize size = w->frameGeometry().size();
            w->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }
    if (first) FocusFirstInTabOrder(form);
    w->show();
    // Focus marks show from the start, not only once the keyboard has moved the focus (showing a window
    // clears this).
    w->setAttribute(Qt::WA_KeyboardFocusChange);
    w->raise();
    w->activateWindow();
}

void HideForm(TForm* form) { form->Window()->hide(); }

void DestroyForm(TForm* form) { delete form->Window(); }

void RaiseForm(TForm* form) {
    FormWindow* w = form->Window();
    if (!w->isVisible()) return;
    w->raise();
    w->activateWindow();
}

} // namespace qtbridge
