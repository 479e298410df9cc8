// The status bar and the page control with its pages.
#pragma once

#include "platform/Controls.h"

class TImageList;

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

enum class TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TTabSheet;

// Pages under a row of tabs, one page shown at a time: the active page. Each page lies below the tabs,
// a margin in from the control's sides; a tab shows its page's caption after the page's picture from
// the image list.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    int PageCount() const;
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return activePage_; }
    // Shows this page and hides the others; nullptr shows none.
    void SetActivePage(TTabSheet* page);
    // The active page's index, -1 for none. An index that names no page leaves none shown.
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TTabStyle Style = TTabStyle::tsTabs;
    TImageList* Images = nullptr;

    // A page's rectangle in the control, in form pixels.
    void PageBounds(int& left, int& top, int& width, int& height) const;

    void SetProperty(const String& name, const FormValue& value) override;
    void Loaded() override;

    // Qt side: the user chose the tab of a page.
    void NotifyTabChosen(int index);

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;

private:
    String imagesName_, activePageName_;
    TTabSheet* activePage_ = nullptr;
};
QUORVANE_REGISTER_CLASS(TPageControl);

// A page of a page control: the control it lies on.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    TPageControl* PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }
    // Its place among the pages of its control, -1 when it lies on none.
    int PageIndex() const;
    int ImageIndex = 0;
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushCaption() override;
};
QUORVANE_REGISTER_CLASS(TTabSheet);
