#include "ExtCtrls.h"

#include "Forms.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    if (Application) Application->StopTimer(this);
}

void TTimer::SetEnabled(bool v) {
    enabled_ = v;
    Update();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (enabled_ && Application->TimerRunning(this)) Application->StopTimer(this);
    Update();
}

void TTimer::Update() {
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
