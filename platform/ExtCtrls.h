// Panels, bevels, pictures and timers.
#pragma once

#include "platform/Controls.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    TBevelCut BevelInner = TBevelCut::bvNone;
    TBevelCut BevelOuter = TBevelCut::bvRaised;
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushColor() override;
};
QUORVANE_REGISTER_CLASS(TPanel);

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape = TBevelShape::bsBox;
    TBevelStyle Style = TBevelStyle::bsLowered;
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};
QUORVANE_REGISTER_CLASS(TBevel);

// A picture from the program's resources, optionally stretched to the control's size.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);
    String Picture; // resource path, e.g. ":/images/erase.xpm"
    bool Stretch = false;
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
};
QUORVANE_REGISTER_CLASS(TImage);

// A window timer, served by whatever message loop runs. Enabling a stopped timer starts a full
// interval; enabling a running one changes nothing; a late tick is not made up for.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    TNotifyEvent OnTimer;

    void SetProperty(const String& name, const FormValue& value) override;
    void SetEvent(const String& name, const THandler& handler) override;
    void Loaded() override;

private:
    void Update();
    bool enabled_ = true;
    int interval_ = 1000;
};
QUORVANE_REGISTER_CLASS(TTimer);
