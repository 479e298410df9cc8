// Sliders and up-down arrows: controls that hold a position within a range.
#pragma once

#include "platform/Controls.h"

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

// A slider. OnChange runs on every change notification: each step the player moves it (a step of a
// drag, a key press, a click beside the thumb), and once more when the drag, key press or click ends,
// also when the position did not change. Setting the position from the program notifies nothing.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* AOwner);

    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    // Kept within Min to Max.
    int Position() const { return position_; }
    void SetPosition(int v);
    // A tick every Frequency positions (tsAuto), on the side TickMarks gives.
    int Frequency() const { return frequency_; }
    void SetFrequency(int v);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark v);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle v);
    // The step of an arrow key, and of Page Up, Page Down and a click beside the thumb.
    int LineSize() const { return lineSize_; }
    void SetLineSize(int v);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int v);
    // The thumb's size across the slider, in form pixels.
    int ThumbLength() const { return thumbLength_; }
    void SetThumbLength(int v);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation v);

    TNotifyEvent OnChange;

    void SetProperty(const String& name, const FormValue& value) override;
    void SetEvent(const String& name, const THandler& handler) override;
    void Loaded() override;

    // Qt side: the player moved the slider to a position, and a drag, key press or click ended.
    void NotifyMoved(int position);
    void NotifyEndTrack();
    // The thumb's rectangle in the widget's pixels (for the layer's tests); all 0 without a widget.
    void ThumbRect(int& x, int& y, int& w, int& h) const;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;

private:
    int Clamp(int v) const;
    void Changed();
    void PushPosition();

    int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, lineSize_ = 1, pageSize_ = 2, thumbLength_ = 20;
    TTickMark tickMarks_ = TTickMark::tmBottomRight;
    TTickStyle tickStyle_ = TTickStyle::tsAuto;
    TTrackBarOrientation orientation_ = TTrackBarOrientation::trHorizontal;
};
QUORVANE_REGISTER_CLASS(TTrackBar);

enum class TUDOrientation { udHorizontal, udVertical };

// Up-down arrows for a number, usually beside the edit box that shows it (its Associate). The position is
// a 16-bit signed number kept within Min to Max.
class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* AOwner);

    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    // The associated box's number when its text is a whole number within Min to Max (it then becomes the
    // position), the last position otherwise.
    int Position() const;
    // Keeps the low 16 bits of the value as a signed number, brings it into Min to Max and writes it into
    // the associated box as decimal text, whatever the box showed and also when the position stays.
    void SetPosition(int v);
    int Increment = 1;
    // At an end, an arrow goes on from the other end instead of stopping.
    bool Wrap = false;
    // The Up and Down keys in the associated box step as the arrows do.
    bool ArrowKeys = true;
    TUDOrientation Orientation = TUDOrientation::udVertical;

    // The edit box whose text the up-down follows and writes; nullptr for none.
    TWinControl* Associate() const { return associate_; }
    void SetAssociate(TWinControl* c);

    void SetProperty(const String& name, const FormValue& value) override;
    void Loaded() override;

    // Qt side: an arrow click or an arrow key in the box; +1 for up (or right), -1 for down (or left).
    void NotifyStep(int direction);
    // The arrow button that steps in this direction (for the layer's tests).
    QWidget* ArrowWidget(int direction) const;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;

private:
    // The position from the box's text when that is a whole number within Min to Max.
    void TakeAssociateNumber() const;
    void WriteAssociate();
    void PushAssociate();

    int min_ = 0, max_ = 100;
    mutable int position_ = 0;
    TWinControl* associate_ = nullptr;
    String associateName_;
};
QUORVANE_REGISTER_CLASS(TUpDown);
