// The status bar.
#pragma once

#include "platform/Controls.h"

struct TStatusPanel {
    int Width = 50;
    String Text;
};

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* AOwner);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    const String& PanelText(int i) const { return panels_.at(static_cast<std::size_t>(i)).Text; }
    void SetPanelText(int i, const String& text);
    bool SimplePanel = false;
    void SetProperty(const String& name, const FormValue& value) override;
    const std::vector<TStatusPanel>& Panels() const { return panels_; }

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void ScreenGeometry(int& x, int& y, int& w, int& h) const override;

private:
    std::vector<TStatusPanel> panels_;
};
QUORVANE_REGISTER_CLASS(TStatusBar);
