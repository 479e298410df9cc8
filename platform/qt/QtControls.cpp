// The widget side of every control: how its common properties are pushed to its widget.
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/Controls.h"
#include "platform/qt/QtWidgets.h"

namespace {

QString Q(const String& s) { return QString::fromStdString(s); }

} // namespace

// The reverse of BindWidget. A widget that was never bound lacks the property, so the pointer
// comes out null, as it does for a null widget; callers have to test the result.
TControl* ControlOfWidget(QWidget* w) {
    return w ? static_cast<TControl*>(w->property("tcontrol").value<void*>()) : nullptr;
}

void BindWidget(QWidget* w, TControl* c) {
    w->setProperty("tcontrol", QVariant::fromValue(static_cast<void*>(c)));
}

QRect WidgetRectOf(const TControl* c) {
    if (c->Widget()) return c->Widget()->geometry();
    return QRect();
}

// ---- TControl ---------------------------------------------------------------------------------------

void TControl::PushAll() {
    QWidget* w = Widget();
    PushGeometry();
    PushFont();
    PushColor();
    PushCaption();
    w->setEnabled(Enabled());
    w->setToolTip(ShowHint() ? Q(Hint()) : QString());
    if (Cursor() != crDefault) w->setCursor(qtbridge::CursorOf(Cursor()));
    else w->unsetCursor();
    // Visibility goes last, so the widget appears with its place, font and text already set.
    PushVisible();
}

void TControl::PushGeometry() {
    int x, y, w, h;
    ScreenGeometry(x, y, w, h);
    Widget()->setGeometry(x, y, w, h);
}

// A QFont holds no colour, so the text colour goes into the palette, under each of the roles that
// widgets may draw their text with.
void TControl::PushFont() {
    Widget()->setFont(qtbridge::ToQFont(Font()));
    QPalette p = Widget()->palette();
    QColor c = qtbridge::ToQColor(Font().Color);
    // A disabled control keeps the greyed text of the disabled colours.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, c);
    Widget()->setPalette(p);
}

void TControl::PushColor() {}

void TControl::PushVisible() { Widget()->setVisible(Visible()); }

void qtbridge::ReleaseWidget(QWidget* w) {
    // The binding is cleared first: events can still reach the widget until the deferred deletion
    // runs, and they must find no control through ControlOfWidget. Deferring it also lets a widget
    // be released from within its own event handler.
    BindWidget(w, nullptr);
    w->hide();
    w->deleteLater();
}

void TWinControl::Update() {
    if (Widget()) Widget()->repaint();
}

// ---- focus order ------------------------------------------------------------------------------------

namespace {

void CollectChildren(TWinControl* container, std::vector<QWidget*>& chain) {
    std::vector<TWinControl*> controls;
    for (int i = 0; i < container->ControlCount(); ++i)
        if (auto* c = dynamic_cast<TWinControl*>(container->Controls(i))) controls.push_back(c);
    // The sort is stable, so controls with equal TabOrder keep their order in the container:
    // orders 2, 0, 2 come out as the second, the first and the third control.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
    for (TWinControl* c : controls) c->CollectFocusChain(chain);
}

} // namespace

// Recurses with CollectChildren: a control that contains others adds their widgets in its own
// place in the order, not its own widget.
void TWinControl::CollectFocusChain(std::vector<QWidget*>& chain) {
    if (ControlCount() > 0) CollectChildren(this, chain);
    else if (Widget()) chain.push_back(Widget());
}

void ApplyTabOrder(TWinControl* container) {
    std::vector<QWidget*> chain;
    CollectChildren(container, chain);
    // Qt takes the order in pairs: A, B, C gives A before B, then B before C. An empty chain or a
    // single widget needs no call.
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void FocusFirstInTabOrder(TWinControl* container) {
    std::vector<QWidget*> chain;
    CollectChildren(container, chain);
    for (QWidget* w : chain) {
        // isVisibleTo asks whether the widget would show once its window does, so this also works
        // before the window is on the screen, as ShowForm needs.
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(w->window())) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
