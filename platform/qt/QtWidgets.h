// The Qt widgets behind our controls: the layer's Qt side, and the scenario harness, which sends its
// input to them.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/qt/QtBridge.h"

class QMenuBar;

// The control a widget shows, or nullptr.
TControl* ControlOfWidget(QWidget* w);
void BindWidget(QWidget* w, TControl* c);
// The window of ours that a widget lies on; a menu that pops up from a window belongs to it.
TForm* FormOfWidget(QWidget* w);

// The modal windows: each stays above the window it was opened over (owner, nullptr for none), and
// activating a window that they disabled brings the innermost one up.
void PushModalWindow(QWidget* w, TForm* owner);
void PopModalWindow(QWidget* w);
void BringUpModalWindow();

// The control's rectangle in its parent's client widget, in screen pixels.
QRect WidgetRectOf(const TControl* c);

// A top-level window: the menu bar (when the form has one) above the client area.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form);
    TForm* form() const { return form_; }
    QWidget* client() const { return client_; }
    void setMenuBar(QMenuBar* bar);
    void fitToClient();
    // The control that had the keyboard focus when the window was last hidden gets it back when the window
    // is shown again, whatever activations arrived for the window while it was hidden.
    void rememberFocus();
    void restoreFocus();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    TForm* form_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    QPointer<QWidget> lastFocus_;
};
