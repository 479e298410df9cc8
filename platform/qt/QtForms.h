// The Qt side of our windows: the layer's windows and message boxes, and the scenario harness, which
// finds a widget's window through it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Forms.h"
#include "platform/qt/QtWidgets.h"

class QMenuBar;

// The window of ours that a widget lies on; a menu that pops up from a window belongs to it.
TForm* FormOfWidget(QWidget* w);

// The modal windows: each stays above the window it was opened over (owner, nullptr for none), and
// activating a window that they disabled brings the innermost one up.
void PushModalWindow(QWidget* w, TForm* owner);
void PopModalWindow(QWidget* w);
void BringUpModalWindow();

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
