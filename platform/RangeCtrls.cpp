/*
 * Holds the logic of two range controls, while their fields are the truth and any widget is only
 * updated from them. Both collect raw values while a form is read and settle them in Loaded, so
 * the order of properties in the form does not matter. User input arrives through the Notify
 * methods, which ignore a disabled control. The slider reports moves to OnChange; the up-down
 * instead shares its number with an associated box, reading the text before it steps and writing
 * it back afterwards.
 */
#include "platform/RangeCtrls.h"

#include <algorithm>
#include <cstdint>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

// ---- TTrackBar --------------------------------------------------------------------------------------

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {}

// The minimum wins when the range is reversed: with Min 5 and Max 3 every value becomes 5. In a
// normal range of 0 to 10, 12 becomes 10.
int TTrackBar::Clamp(int v) const { return std::max(min_, std::min(v, std::max(min_, max_))); }

// Moving a bound may move the position with it, without running OnChange. Before the widget exists
// only the fields change.
void TTrackBar::SetMin(int v) {
    min_ = v;
    position_ = Clamp(position_);
    if (Widget()) PushAll();
}

void TTrackBar::SetMax(int v) {
    max_ = v;
    position_ = Clamp(position_);
    if (Widget()) PushAll();
}

void TTrackBar::SetPosition(int v) {
    position_ = Clamp(v);
    if (Widget()) PushPosition();
}

void TTrackBar::SetFrequency(int v) { SetAndPush(frequency_, v); }

void TTrackBar::SetTickMarks(TTickMark v) { SetAndPush(tickMarks_, v); }

void TTrackBar::SetTickStyle(TTickStyle v) { SetAndPush(tickStyle_, v); }

void TTrackBar::SetLineSize(int v) { SetAndPush(lineSize_, v); }

void TTrackBar::SetPageSize(int v) { SetAndPush(pageSize_, v); }

void TTrackBar::SetThumbLength(int v) { SetAndPush(thumbLength_, v); }

void TTrackBar::SetOrientation(TTrackBarOrientation v) { SetAndPush(orientation_, v); }

void TTrackBar::Changed() {
    if (OnChange) Application->Dispatch([&] { OnChange(this); });
}

// The position is stored before OnChange runs, so the handler reads the new one. There is no test
// for an equal position: each notification reaches the handler.
void TTrackBar::NotifyMoved(int position) {
    if (!Enabled()) return;
    position_ = Clamp(position);
    Changed();
}

void TTrackBar::NotifyEndTrack() {
    if (Enabled()) Changed();
}

// Clamping here would depend on the order of properties: Position 50 read while Max is still 10
// would be cut to 10, even if Max 100 followed.
void TTrackBar::SetProperty(const String& name, const FormValue& v) {
    // Range and position are kept as read and brought together once the whole control is read.
    if (name == "Min") min_ = FormInt(v, name);
    else if (name == "Max") max_ = FormInt(v, name);
    else if (name == "Position") position_ = FormInt(v, name);
    else if (name == "Frequency") frequency_ = FormInt(v, name);
    else if (name == "LineSize") lineSize_ = FormInt(v, name);
    else if (name == "PageSize") pageSize_ = FormInt(v, name);
    else if (name == "ThumbLength") thumbLength_ = FormInt(v, name);
    else if (name == "TickMarks") {
        static constexpr FormEnumName<TTickMark> names[] = {{"tmBottomRight", TTickMark::tmBottomRight},
                                                            {"tmTopLeft", TTickMark::tmTopLeft},
                                                            {"tmBoth", TTickMark::tmBoth}};
        tickMarks_ = FormEnum(v, name, names, "tick side");
    } else if (name == "TickStyle") {
        static constexpr FormEnumName<TTickStyle> names[] = {{"tsNone", TTickStyle::tsNone},
                                                             {"tsAuto", TTickStyle::tsAuto},
                                                             {"tsManual", TTickStyle::tsManual}};
        tickStyle_ = FormEnum(v, name, names, "tick style");
    } else if (name == "Orientation") {
        static constexpr FormEnumName<TTrackBarOrientation> names[] = {
            {"trHorizontal", TTrackBarOrientation::trHorizontal},
            {"trVertical", TTrackBarOrientation::trVertical}};
        orientation_ = FormEnum(v, name, names, "orientation");
    } else TWinControl::SetProperty(name, v);
}

void TTrackBar::SetEvent(const String& name, const THandler& h) {
    if (name == "OnChange") OnChange = h.notify;
    else TWinControl::SetEvent(name, h);
}

// The first point at which Min, Max and Position are all known, so the position is clamped here,
// before the base class finishes loading.
void TTrackBar::Loaded() {
    position_ = Clamp(position_);
    TWinControl::Loaded();
}

// ---- TUpDown ----------------------------------------------------------------------------------------

namespace {

// A whole number written in decimal digits, with an optional sign; false for any other text.
bool WholeNumber(const String& text, int& out) {
    // Leaves out untouched when it returns false. "-12" gives -12, while an empty text, a lone
    // sign, spaces and "4x" are refused.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value can neither overflow long long nor leave the range of
        // int, however long the text is.
        if (value > 1000000000) return false;
    }
    out = static_cast<int>(negative ? -value : value);
    return true;
}

} // namespace

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) {}

// Only the remembered position is clamped; the associated box keeps its text, which Position reads
// again when next asked.
void TUpDown::SetMin(int v) {
    min_ = v;
    position_ = std::max(min_, std::min(position_, max_));
}

void TUpDown::SetMax(int v) {
    max_ = v;
    position_ = std::max(min_, std::min(position_, max_));
}

// Const because Position calls it, which is why position_ is mutable. In a range of 0 to 100 the
// text "42" makes the position 42; "140" or "4x" leaves the last good one.
void TUpDown::TakeAssociateNumber() const {
    if (!associate_) return;
    int n = 0;
    if (WholeNumber(associate_->Caption(), n) && n >= min_ && n <= max_) position_ = n;
}

int TUpDown::Position() const {
    TakeAssociateNumber();
    return position_;
}

void TUpDown::SetPosition(int v) {
    // Reduction to 16 bits comes before clamping, so a large value can land at the low end: 40000
    // becomes -25536, and in a range of 0 to 100 that gives 0, not 100.
    int low = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(v) & 0xFFFFu));
    position_ = std::max(min_, std::min(low, max_));
    WriteAssociate();
}

void TUpDown::WriteAssociate() {
    if (!associate_) return;
    String text = IntToStr(position_);
    if (auto* edit = dynamic_cast<TEdit*>(associate_)) edit->SetText(text);
    else associate_->SetCaption(text);
}

// Takes over a number typed into the box first, so the step starts from what the user sees and not
// from an older position.
void TUpDown::NotifyStep(int direction) {
    if (!Enabled()) return;
    TakeAssociateNumber();
    int next = position_ + direction * Increment;
    // Wrapping lands exactly on the other end and carries no remainder: with 0 to 100, Increment
    // 10 and position 95, a step up gives 0 with Wrap and 100 without.
    if (next > max_) next = Wrap ? min_ : max_;
    else if (next < min_) next = Wrap ? max_ : min_;
    position_ = next;
    WriteAssociate();
}

// The name is kept in step with the pointer because Loaded looks the control up by name. The
// control is not owned, and its text is not changed here.
void TUpDown::SetAssociate(TWinControl* c) {
    associate_ = c;
    associateName_ = c ? c->Name : String();
    if (Widget()) PushAssociate();
}

void TUpDown::SetProperty(const String& name, const FormValue& v) {
    // Range and position are kept as read and brought together once the whole control is read; the
    // associated control is found by its name then.
    if (name == "Min") min_ = FormInt(v, name);
    else if (name == "Max") max_ = FormInt(v, name);
    else if (name == "Position") position_ = FormInt(v, name);
    else if (name == "Increment") Increment = FormInt(v, name);
    else if (name == "Wrap") Wrap = FormBool(v, name);
    else if (name == "ArrowKeys") ArrowKeys = FormBool(v, name);
    else if (name == "Associate") {
        if (v.kind != FormValue::Kind::Ident) throw EFormError(name + ": control name expected");
        // Only the name is stored, since the control may come later in the form; Loaded turns it
        // into a pointer.
        associateName_ = v.text;
    } else if (name == "Orientation") {
        static constexpr FormEnumName<TUDOrientation> names[] = {
            {"udVertical", TUDOrientation::udVertical}, {"udHorizontal", TUDOrientation::udHorizontal}};
        Orientation = FormEnum(v, name, names, "orientation");
    } else TWinControl::SetProperty(name, v);
}

// The search starts at the owner, or at this control when it has none. A name that finds nothing,
// or a component that is not a TWinControl, raises EFormError rather than leaving the box silently
// unconnected.
void TUpDown::Loaded() {
    position_ = std::max(min_, std::min(position_, max_));
    if (!associateName_.empty()) {
        TComponent* root = Owner() ? Owner() : this;
        associate_ = dynamic_cast<TWinControl*>(root->FindComponent(associateName_));
        if (!associate_) throw EFormError(Name + ": no control " + associateName_ + " to associate");
    }
    TWinControl::Loaded();
}
