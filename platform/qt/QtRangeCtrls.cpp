// The widgets of sliders and up-down arrows, and how the player's input on them comes back.
#include <QAbstractSlider>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Forms.h"
#include "platform/RangeCtrls.h"
#include "platform/qt/QtWidgets.h"

namespace {

// A slider drawn and driven as the class library's trackbar: a sunken channel, a thumb pointing at the
// tick marks, a tick every Frequency positions. A click beside the thumb steps a page towards the mouse
// (repeating while held until the thumb gets there), a drag moves the thumb to the nearest position, the
// arrow keys step a line (Left and Up back), Page Up and Page Down a page, Home and End to the ends.
// Vertical sliders are drawn and read as horizontal ones with both axes swapped.
class SliderWidget : public QAbstractSlider {
public:
    SliderWidget(QWidget* parent, TTrackBar* bar) : QAbstractSlider(parent), bar_(bar) {
        setFocusPolicy(Qt::StrongFocus);
        // Qt emits this after the slider position has moved but before value() follows, so the new
        // place is read from sliderPosition(). Keys, page steps and drags all arrive here, while
        // setValue() does not, so a position pushed by the control is not reported back to it.
        connect(this, &QAbstractSlider::actionTriggered, [this](int action) {
            if (action != SliderNoAction) bar_->NotifyMoved(sliderPosition());
        });
        repeat_.setInterval(100);
        connect(&repeat_, &QTimer::timeout, [this] { RepeatPage(); });
    }

    TTickMark ticks = TTickMark::tmBottomRight;
    bool showTicks = true;
    int frequency = 1;

    // The thumb's rectangle in the widget.
    QRect thumbRect() const {
        Geometry g = Measure();
        QRect r(g.thumbAlong(sliderPosition()) - g.thumbWidth / 2, g.top, g.thumbWidth, g.thumbLength);
        return horizontal() ? r : r.transposed();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // This matrix exchanges x and y, so everything below is drawn in the horizontal frame for
        // both orientations.
        if (!horizontal()) p.setTransform(QTransform(0, 1, 1, 0, 0, 0));
        Geometry g = Measure();
        QColor dark(0x80, 0x80, 0x80), light(Qt::white);
        QColor face = palette().color(QPalette::Button);

        // The channel, sunken, white inside.
        int channelTop = g.channelCentre - ScaleToScreen(2);
        // The channel extends half a thumb past both end positions, so the thumb still lies over
        // it at minimum and maximum.
        QRect channel(g.start - g.thumbWidth / 2, channelTop, g.end - g.start + g.thumbWidth,
                      ScaleToScreen(4));
        p.fillRect(channel, light);
        p.setPen(dark);
        p.drawLine(channel.topLeft(), channel.topRight());
        p.drawLine(channel.topLeft(), channel.bottomLeft());
        p.setPen(light);
        p.drawLine(channel.bottomLeft(), channel.bottomRight());
        p.drawLine(channel.topRight(), channel.bottomRight());

        // The ticks: at both ends and every Frequency positions between.
        if (showTicks) {
            p.setPen(palette().color(QPalette::WindowText));
            int tick = ScaleToScreen(3);
            std::vector<int> at;
            // The loop stops short of the maximum, which is added once afterwards: a range of 0 to
            // 10 with frequency 4 gives 0, 4, 8 and 10. The step of at least 1 keeps a frequency
            // of zero from looping forever.
            for (int v = minimum(); v < maximum(); v += std::max(1, frequency)) at.push_back(v);
            at.push_back(maximum());
            for (int v : at) {
                int x = g.thumbAlong(v);
                if (g.below) p.drawLine(x, g.top + g.thumbLength + 1, x, g.top + g.thumbLength + tick);
                if (g.above) p.drawLine(x, g.top - 2, x, g.top - 1 - tick);
            }
        }

        // The thumb, pointed towards its ticks.
        int x = g.thumbAlong(sliderPosition());
        int l = x - g.thumbWidth / 2, r = l + g.thumbWidth - 1, t = g.top, b = g.top + g.thumbLength - 1;
        // The tip is as deep as half the thumb's width, which makes its sides slope at 45 degrees.
        // With ticks on both sides the thumb stays a plain rectangle.
        int point = g.thumbWidth / 2;
        QPolygon outline;
        if (g.below && !g.above)
            outline << QPoint(l, t) << QPoint(r, t) << QPoint(r, b - point) << QPoint(x, b)
                    << QPoint(l, b - point);
        else if (g.above && !g.below)
            outline << QPoint(x, t) << QPoint(r, t + point) << QPoint(r, b) << QPoint(l, b)
                    << QPoint(l, t + point);
        else outline << QPoint(l, t) << QPoint(r, t) << QPoint(r, b) << QPoint(l, b);
        QLinearGradient fill(0, t, 0, b);
        fill.setColorAt(0, light);
        fill.setColorAt(1, isSliderDown() ? face.darker(125) : face.darker(112));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(0x70, 0x70, 0x70));
        p.setBrush(fill);
        p.drawPolygon(outline);

        if (hasFocus()) {
            // The focus frame uses the widget's own rectangle, so the swapped axes must be undone
            // first.
            p.resetTransform();
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect();
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }

    // A left press starts one of two gestures: on the thumb a drag, marked by isSliderDown(), and
    // beside it paging driven by repeat_. pressed_ covers both until the release.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            e->ignore();
            return;
        }
        e->accept();
        if (pressed_) return;
        pressed_ = true;
        if (!hasFocus() && (focusPolicy() & Qt::ClickFocus)) setFocus(Qt::MouseFocusReason);
        QPoint at = Swap(e->position().toPoint());
        Geometry g = Measure();
        int thumb = g.thumbAlong(sliderPosition());
        if (std::abs(at.x() - thumb) <= g.thumbWidth / 2 && at.y() >= g.top &&
            at.y() < g.top + g.thumbLength) {
            // Remembers how far from the thumb's centre it was grabbed. If that is 3 pixels to the
            // right, each move subtracts 3, so the thumb doesn't jump to the mouse when the drag
            // begins.
            dragOffset_ = at.x() - thumb;
            setSliderDown(true);
            update();
            return;
        }
        mouseAlong_ = at.x();
        // The direction is fixed here for the whole press. The first page step happens at once,
        // and the next one only after the longer delay of 500 ms.
        pageAction_ = at.x() > thumb ? SliderPageStepAdd : SliderPageStepSub;
        triggerAction(pageAction_);
        repeatDelay_ = true;
        repeat_.start(500);
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (!pressed_) return;
        QPoint at = Swap(e->position().toPoint());
        if (isSliderDown()) {
            // With Qt's default tracking, a changed position triggers a slider action, so the
            // control hears of the drag while it goes on.
            setSliderPosition(Measure().valueAt(at.x() - dragOffset_));
        } else {
            // While paging, a move only shifts the target that RepeatPage compares with the thumb.
            mouseAlong_ = at.x();
        }
    }

    // Ends a drag or a paging press alike. The gesture's state is cleared before the control is
    // told, so a handler that looks at the slider finds it at rest.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        repeat_.stop();
        if (isSliderDown()) setSliderDown(false);
        update();
        bar_->NotifyEndTrack();
    }

    void keyPressEvent(QKeyEvent* e) override {
        SliderAction action = SliderNoAction;
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: action = SliderSingleStepSub; break;
        case Qt::Key_Right:
        case Qt::Key_Down: action = SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = SliderPageStepSub; break;
        case Qt::Key_PageDown: action = SliderPageStepAdd; break;
        case Qt::Key_Home: action = SliderToMinimum; break;
        case Qt::Key_End: action = SliderToMaximum; break;
        default: QAbstractSlider::keyPressEvent(e); return;
        }
        // Auto-repeated presses step again each time, and the control hears of each through
        // actionTriggered. The end of tracking is left to keyReleaseEvent.
        triggerAction(action);
        e->accept();
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // A held key also sends auto-repeat releases, and only the real one ends the tracking.
            // The keys listed here must match those of keyPressEvent, or a move by keyboard would
            // have no end notice.
            if (!e->isAutoRepeat()) bar_->NotifyEndTrack();
            e->accept();
            return;
        default: QAbstractSlider::keyReleaseEvent(e);
        }
    }

    // The wheel never moves the slider; the ignored event goes on to the parent widget.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

private:
    // Places along the slider (x) and across it (y), in the horizontal frame.
    struct Geometry {
        int start = 0, end = 0, top = 0, thumbLength = 0, thumbWidth = 0, channelCentre = 0;
        int min = 0, max = 0;
        bool below = true, above = false;
        // Maps a position to the thumb's centre. With start 10, end 110 and a range of 0 to 50,
        // position 25 gives 10 + 25 * 100 / 50 = 60. The product is taken in long long so that a
        // wide range can't overflow, and an empty range stays at start.
        int thumbAlong(int v) const {
            if (max <= min) return start;
            return start + static_cast<int>(static_cast<long long>(v - min) * (end - start) / (max - min));
        }
        // The inverse of thumbAlong, rounded to the nearest position: in the same example x = 61
        // gives 25.5, hence 26. The clamp holds a drag beyond either end at that end, and the
        // first test avoids dividing by zero.
        int valueAt(int x) const {
            if (end <= start || max <= min) return min;
            double v = min + static_cast<double>(x - start) * (max - min) / (end - start);
            return std::clamp(static_cast<int>(std::lround(v)), min, max);
        }
    };

    bool horizontal() const { return orientation() == Qt::Horizontal; }
    // The swap is its own inverse, so it turns widget points into the horizontal frame and back.
    QPoint Swap(QPoint p) const { return horizontal() ? p : QPoint(p.y(), p.x()); }

    // Worked out afresh on each call from the current size, range and tick side. Painting and
    // mouse handling both rely on it, so what is drawn and what can be hit agree.
    Geometry Measure() const {
        Geometry g;
        int length = horizontal() ? width() : height();
        g.min = minimum();
        g.max = maximum();
        g.below = ticks != TTickMark::tmTopLeft;
        g.above = ticks != TTickMark::tmBottomRight;
        g.thumbLength = ScaleToScreen(bar_->ThumbLength());
        // The width is 11/20 of the length, made odd so that the thumb has a middle pixel: length
        // 15 gives 8, then 9. It is never below 5.
        g.thumbWidth = std::max(5, (g.thumbLength * 11 / 20) | 1);
        int tickSpace = ScaleToScreen(3) + 2;
        g.top = ScaleToScreen(2) + (g.above ? tickSpace : 0);
        int margin = ScaleToScreen(4) + g.thumbWidth / 2;
        g.start = margin;
        // A widget too short for both margins gets end equal to start; the thumb then stays in one
        // place and valueAt answers the minimum.
        g.end = std::max(margin, length - 1 - margin);
        int point = g.thumbWidth / 2;
        // The channel is centred on the thumb's rectangular part, without the tip. With top 2,
        // length 20 and a tip of 5 pointing down, that part runs from 2 to 17 and the centre is 9.
        int flatTop = g.top + (g.above && !g.below ? point : 0);
        int flatBottom = g.top + g.thumbLength - (g.below && !g.above ? point : 0);
        g.channelCentre = (flatTop + flatBottom) / 2;
        return g;
    }

    // While the mouse stays pressed beside the thumb, page steps go on until the thumb reaches it.
    void RepeatPage() {
        // The first timeout ends the long delay and switches the timer to the quicker pace.
        if (repeatDelay_) {
            repeatDelay_ = false;
            repeat_.start(100);
        }
        int thumb = Measure().thumbAlong(sliderPosition());
        // The timer keeps running after the thumb has arrived, so paging resumes if the mouse
        // moves further in the same direction. Moving it back past the thumb does not reverse the
        // paging.
        if ((pageAction_ == SliderPageStepAdd && mouseAlong_ <= thumb) ||
            (pageAction_ == SliderPageStepSub && mouseAlong_ >= thumb))
            return;
        triggerAction(pageAction_);
    }

    TTrackBar* bar_;
    bool pressed_ = false;
    int dragOffset_ = 0;
    int mouseAlong_ = 0;
    SliderAction pageAction_ = SliderNoAction;
    QTimer repeat_;
    bool repeatDelay_ = false;
};

// Up and Down in the associated box step the up-down.
class ArrowKeyFilter : public QObject {
public:
    ArrowKeyFilter(QObject* parent, TUpDown* upDown) : QObject(parent), upDown_(upDown) {}

    // Returning true keeps a handled arrow key from the box, which would otherwise act on it too.
    // Other keys, and all keys while ArrowKeys is off, pass through.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !upDown_->ArrowKeys) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) return false;
        int direction = k->key() == Qt::Key_Up ? 1 : -1;
        Application->Dispatch([&] { upDown_->NotifyStep(direction); });
        return true;
    }

private:
    TUpDown* upDown_;
};

class UpDownWidget : public QWidget {
public:
    UpDownWidget(QWidget* parent, TUpDown* upDown)
        : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)),
          keys_(new ArrowKeyFilter(this, upDown)) {
        for (QToolButton* b : {up_, down_}) {
            // The arrows take no focus, so the keyboard stays where it was, for example in the
            // associated box, while they are clicked. Holding one down repeats its clicked signal,
            // and each repeat is a step.
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoRepeat(true);
            b->setAutoRepeatDelay(400);
            b->setAutoRepeatInterval(100);
        }
        connect(up_, &QToolButton::clicked,
                [upDown] { Application->Dispatch([&] { upDown->NotifyStep(1); }); });
        connect(down_, &QToolButton::clicked,
                [upDown] { Application->Dispatch([&] { upDown->NotifyStep(-1); }); });
    }

    void setVertical(bool vertical) {
        vertical_ = vertical;
        up_->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
        down_->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
        arrange();
    }

    // Moves the key filter from the old box to the new one; nullptr just detaches it. watched_
    // clears itself when its box is destroyed, so the filter is not removed from a dead widget.
    void watch(QWidget* box) {
        if (watched_ == box) return;
        if (watched_) watched_->removeEventFilter(keys_);
        watched_ = box;
        if (box) box->installEventFilter(keys_);
    }

    QToolButton* up() const { return up_; }
    QToolButton* down() const { return down_; }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(); }

private:
    // Stacked, the up button lies on top; side by side, it lies on the right. The second button
    // takes the odd pixel: a height of 21 is split into 10 and 11.
    void arrange() {
        if (vertical_) {
            int half = height() / 2;
            up_->setGeometry(0, 0, width(), half);
            down_->setGeometry(0, half, width(), height() - half);
        } else {
            int half = width() / 2;
            down_->setGeometry(0, 0, half, height());
            up_->setGeometry(half, 0, width() - half, height());
        }
    }

    QToolButton* up_;
    QToolButton* down_;
    ArrowKeyFilter* keys_;
    QPointer<QWidget> watched_;
    bool vertical_ = true;
};

} // namespace

// ---- TTrackBar --------------------------------------------------------------------------------------

QWidget* TTrackBar::MakeWidget(QWidget* parent) {
    auto* w = new SliderWidget(parent, this);
    BindWidget(w, this);
    return w;
}

void TTrackBar::PushAll() {
    auto* s = static_cast<SliderWidget*>(Widget());
    s->setOrientation(orientation_ == TTrackBarOrientation::trHorizontal ? Qt::Horizontal : Qt::Vertical);
    // The range must be in place before PushPosition, because Qt clamps the value to it. A maximum
    // below the minimum is pushed as an empty range at the minimum.
    s->setRange(min_, std::max(min_, max_));
    s->setSingleStep(lineSize_);
    s->setPageStep(pageSize_);
    s->ticks = tickMarks_;
    s->showTicks = tickStyle_ != TTickStyle::tsNone;
    s->frequency = frequency_;
    PushPosition();
    TControl::PushAll();
    s->update();
}

void TTrackBar::ThumbRect(int& x, int& y, int& w, int& h) const {
    // Before the widget exists, all four results are zero.
    QRect r = Widget() ? static_cast<SliderWidget*>(Widget())->thumbRect() : QRect(0, 0, 0, 0);
    x = r.x();
    y = r.y();
    w = r.width();
    h = r.height();
}

void TTrackBar::PushPosition() {
    auto* s = static_cast<SliderWidget*>(Widget());
    // Signals are held back so that a position coming from the control isn't announced as a change
    // made on the slider.
    QSignalBlocker block(s);
    s->setValue(position_);
    s->update();
}

// ---- TUpDown ----------------------------------------------------------------------------------------

QWidget* TUpDown::MakeWidget(QWidget* parent) {
    auto* w = new UpDownWidget(parent, this);
    BindWidget(w, this);
    return w;
}

void TUpDown::PushAll() {
    static_cast<UpDownWidget*>(Widget())->setVertical(Orientation == TUDOrientation::udVertical);
    PushAssociate();
    TControl::PushAll();
}

// A positive direction gives the up button, zero or a negative one the down button; the result is
// nullptr while there is no widget.
QWidget* TUpDown::ArrowWidget(int direction) const {
    auto* w = static_cast<UpDownWidget*>(Widget());
    if (!w) return nullptr;
    return direction > 0 ? w->up() : w->down();
}

void TUpDown::PushAssociate() {
    // If the associate has no widget yet, nothing is watched, and this must run again once it has
    // one for the arrow keys to work.
    static_cast<UpDownWidget*>(Widget())->watch(associate_ ? associate_->Widget() : nullptr);
}
