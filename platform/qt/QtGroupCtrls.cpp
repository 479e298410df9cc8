// The widgets of group boxes, radio groups and check boxes, and the keyboard focus order of a window.
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

#include "platform/GroupCtrls.h"
#include "platform/qt/QtWidgets.h"

namespace {

QString Q(const String& s) { return QString::fromStdString(s); }

// An etched frame whose top line runs through the middle of the caption, the caption a little in from
// the left on the window's colour.
void PaintGroupFrame(QWidget* w, const QString& title) {
    QPainter p(w);
    QFontMetrics m(w->font());
    int top = m.height() / 2;
    QRect frame(0, top, w->width() - 1, w->height() - top - 1);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title.isEmpty()) return;
    QRect text(ScaleToScreen(8), 0, m.horizontalAdvance(title), m.height());
    p.fillRect(text, w->palette().color(QPalette::Window));
    p.setPen(
        w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title);
}

class GroupWidget : public QWidget {
public:
    explicit GroupWidget(QWidget* parent) : QWidget(parent) {}
    QString title;

protected:
    void paintEvent(QPaintEvent*) override { PaintGroupFrame(this, title); }
};

// A button of a radio group: a click anywhere on it asks the group, which decides what every button shows.
class RadioItem : public QRadioButton {
public:
    RadioItem(QWidget* parent, TRadioGroup* group, int index)
        : QRadioButton(parent), group_(group), index_(index) {
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override { group_->NotifyItemClicked(index_); }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    // The arrow keys select the next or the previous item, round the group, and take the focus there.
    void keyPressEvent(QKeyEvent* e) override {
        int step = 0;
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Down:
        case Qt::Key_Right: step = 1; break;
        default: QRadioButton::keyPressEvent(e); return;
        }
        int count = static_cast<int>(group_->Items().size());
        int next = (index_ + step + count) % count;
        group_->NotifyItemClicked(next);
        if (QWidget* b = group_->ItemWidget(next)) b->setFocus(Qt::TabFocusReason);
    }

private:
    TRadioGroup* group_;
    int index_;
};

// The buttons lie column by column, with as many rows as the columns need; the space under the caption
// is shared evenly among the rows.
class RadioGroupWidget : public GroupWidget {
public:
    using GroupWidget::GroupWidget;
    std::vector<RadioItem*> buttons;
    int columns = 1;

    void layoutButtons() {
        int count = static_cast<int>(buttons.size());
        if (count == 0) return;
        int rows = (count + columns - 1) / columns;
        int captionHeight = QFontMetrics(font()).height();
        int columnWidth = (width() - ScaleToScreen(10)) / columns;
        int space = height() - captionHeight - ScaleToScreen(5);
        int rowHeight = std::max(1, space / rows);
        int top = captionHeight + 1 + (space - rowHeight * rows) / 2;
        for (int i = 0; i < count; ++i) {
            int column = i / rows, row = i % rows;
            buttons[static_cast<std::size_t>(i)]->setGeometry(ScaleToScreen(8) + column * columnWidth,
                                                              top + row * rowHeight, columnWidth, rowHeight);
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { layoutButtons(); }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange) layoutButtons();
        GroupWidget::changeEvent(e);
    }
};

// A check box that tells its control of each click. The box stands on the left of the caption, or on its
// right with the caption on the left; the caption takes the control's font colour, the check mark stays
// in the window-text colour. The whole control takes the click, as the box and its caption do.
class CheckBoxWidget : public QCheckBox {
public:
    CheckBoxWidget(QWidget* parent, TCheckBox* box) : QCheckBox(parent), box_(box) {}

protected:
    void nextCheckState() override { box_->NotifyToggled(); }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this);
        int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this);
        int gap = ScaleToScreen(4);
        bool captionLeft = box_->Alignment() == TAlignment::taLeftJustify;
        QStyleOptionButton indicator = opt;
        indicator.rect = QRect(captionLeft ? width() - w : 0, (height() - h) / 2, w, h);
        QColor mark = qtbridge::ToQColor(clWindowText);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            indicator.palette.setColor(group, QPalette::Text, mark);
        p.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
        QRect textRect = captionLeft ? QRect(0, 0, width() - w - gap, height())
                                     : QRect(w + gap, 0, width() - w - gap, height());
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        p.drawItemText(textRect, flags, palette(), isEnabled(), text(), QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = p.boundingRect(textRect, flags, text()).adjusted(-1, 0, 1, 0);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

private:
    TCheckBox* box_;
};

} // namespace

// ---- TGroupBox --------------------------------------------------------------------------------------

QWidget* TGroupBox::MakeWidget(QWidget* parent) {
    auto* w = new GroupWidget(parent);
    BindWidget(w, this);
    return w;
}

void TGroupBox::PushCaption() {
    auto* w = static_cast<GroupWidget*>(Widget());
    w->title = Q(Caption());
    w->update();
}

// ---- TRadioGroup ------------------------------------------------------------------------------------

QWidget* TRadioGroup::MakeWidget(QWidget* parent) {
    auto* w = new RadioGroupWidget(parent);
    BindWidget(w, this);
    return w;
}

QWidget* TRadioGroup::ItemWidget(int index) const {
    auto* w = static_cast<RadioGroupWidget*>(Widget());
    if (!w || index < 0 || index >= static_cast<int>(w->buttons.size())) return nullptr;
    return w->buttons[static_cast<std::size_t>(index)];
}

void TRadioGroup::PushAll() {
    TControl::PushAll();
    PushItems();
    PushChecks();
}

void TRadioGroup::PushCaption() {
    auto* w = static_cast<RadioGroupWidget*>(Widget());
    w->title = Q(Caption());
    w->update();
}

void TRadioGroup::PushItems() {
    auto* w = static_cast<RadioGroupWidget*>(Widget());
    if (w->buttons.size() != items_.size()) {
        for (RadioItem* b : w->buttons) delete b;
        w->buttons.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            auto* b = new RadioItem(w, this, static_cast<int>(i));
            b->show();
            w->buttons.push_back(b);
        }
    }
    for (std::size_t i = 0; i < items_.size(); ++i) w->buttons[i]->setText(Q(items_[i]));
    PushLayout();
}

void TRadioGroup::PushChecks() {
    auto* w = static_cast<RadioGroupWidget*>(Widget());
    for (std::size_t i = 0; i < w->buttons.size(); ++i) {
        RadioItem* b = w->buttons[i];
        bool selected = static_cast<int>(i) == itemIndex_;
        b->setChecked(selected);
        // The keyboard reaches the group at its selected button, or at its first one when none is.
        bool tabStop = selected || (itemIndex_ < 0 && i == 0);
        b->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TRadioGroup::PushLayout() {
    auto* w = static_cast<RadioGroupWidget*>(Widget());
    w->columns = columns_;
    w->layoutButtons();
}

// ---- TCheckBox --------------------------------------------------------------------------------------

QWidget* TCheckBox::MakeWidget(QWidget* parent) {
    auto* w = new CheckBoxWidget(parent, this);
    BindWidget(w, this);
    return w;
}

void TCheckBox::PushAll() {
    TControl::PushAll();
    PushChecked();
    Widget()->update();
}

void TCheckBox::PushCaption() { static_cast<QCheckBox*>(Widget())->setText(Q(Caption())); }

void TCheckBox::PushChecked() { static_cast<QCheckBox*>(Widget())->setChecked(checked_); }

void TRadioGroup::CollectFocusChain(std::vector<QWidget*>& chain) {
    for (std::size_t i = 0; i < Items().size(); ++i)
        if (QWidget* b = ItemWidget(static_cast<int>(i))) chain.push_back(b);
}
