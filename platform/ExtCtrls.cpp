/*
 * Stores form-file properties in the panel, bevel, image and timer classes, and keeps each timer's
 * entry in the application's timer list in step with its state. A setter hands a name it does not
 * know to its base class. Reading a timer's properties only stores values; Loaded, or a later
 * SetEnabled or SetInterval, starts the ticking through Update.
 */
#include "platform/ExtCtrls.h"

#include "platform/Forms.h"

namespace {

TBevelCut CutOf(const FormValue& v, const String& name) {
    static constexpr FormEnumName<TBevelCut> names[] = {{"bvNone", TBevelCut::bvNone},
                                                        {"bvLowered", TBevelCut::bvLowered},
                                                        {"bvRaised", TBevelCut::bvRaised}};
    return FormEnum(v, name, names, "bevel");
}

} // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    // The timer's entry holds a callback that captures this object, so it has to leave the list
    // before the object dies.
    if (Application) Application->StopTimer(this);
}

void TTimer::SetEnabled(bool v) {
    enabled_ = v;
    Update();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    // Update leaves a running timer alone, so the old entry goes first and a full new interval
    // counts from now: going from 1000 to 200 after 900 ms puts the next tick 200 ms away.
    if (enabled_ && Application->TimerRunning(this)) Application->StopTimer(this);
    Update();
}

void TTimer::Update() {
    // OnTimer is a plain field, so assigning it later starts nothing by itself; SetEnabled(true)
    // has to run this again.
    if (!enabled_ || interval_ <= 0 || !OnTimer) {
        Application->StopTimer(this);
        return;
    }
    if (Application->TimerRunning(this)) return;
    Application->StartTimer(this, interval_, [this] {
        if (OnTimer) OnTimer(this);
    });
}

void TTimer::SetProperty(const String& name, const FormValue& v) {
    // Stored without Update, since the interval and handler may still be unread.
    if (name == "Enabled") enabled_ = FormBool(v, name);
    else if (name == "Interval") interval_ = FormInt(v, name);
    else if (name == "Left" || name == "Top") {
    } else TComponent::SetProperty(name, v);
}

void TTimer::SetEvent(const String& name, const THandler& h) {
    if (name == "OnTimer") OnTimer = h.notify;
    else TComponent::SetEvent(name, h);
}

// A timer from a form file counts from the moment the file was read.
void TTimer::Loaded() { Update(); }

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {}

void TPanel::SetProperty(const String& name, const FormValue& v) {
    if (name == "BevelInner") BevelInner = CutOf(v, name);
    else if (name == "BevelOuter") BevelOuter = CutOf(v, name);
    else TWinControl::SetProperty(name, v);
}

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) {}

void TBevel::SetProperty(const String& name, const FormValue& v) {
    if (name == "Shape") {
        static constexpr FormEnumName<TBevelShape> shapes[] = {
            {"bsBox", TBevelShape::bsBox},           {"bsFrame", TBevelShape::bsFrame},
            {"bsTopLine", TBevelShape::bsTopLine},   {"bsBottomLine", TBevelShape::bsBottomLine},
            {"bsLeftLine", TBevelShape::bsLeftLine}, {"bsRightLine", TBevelShape::bsRightLine},
            {"bsSpacer", TBevelShape::bsSpacer}};
        Shape = FormEnum(v, name, shapes, "shape");
    } else if (name == "Style") {
        static constexpr FormEnumName<TBevelStyle> names[] = {{"bsRaised", TBevelStyle::bsRaised},
                                                              {"bsLowered", TBevelStyle::bsLowered}};
        Style = FormEnum(v, name, names, "style");
    } else TControl::SetProperty(name, v);
}

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {}

void TImage::SetProperty(const String& name, const FormValue& v) {
    if (name == "Picture") Picture = FormString(v, name);
    else if (name == "Stretch") Stretch = FormBool(v, name);
    else TControl::SetProperty(name, v);
}
