/*
 * Reads the status bar's and the page control's properties from form values and keeps at most one
 * page visible. The pages have no list of their own: they are the TTabSheet children among the
 * page control's controls, so a page index counts only those, in child order. The image list and
 * the active page arrive as names in SetProperty and become pointers in Loaded. A page chosen by
 * index, by the user's tab or by loading goes through SetActivePage, which keeps the pages'
 * visibility in step.
 */
#include "platform/ComCtrls.h"

#include <algorithm>

#include "platform/Menus.h"

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {}

void TStatusBar::SetProperty(const String& name, const FormValue& v) {
    if (name == "Panels") {
        if (v.kind != FormValue::Kind::Collection) throw EFormError(name + ": items expected");
        // A new collection replaces the panels held so far. A record without a Width keeps the 50
        // of TStatusPanel.
        panels_.clear();
        for (const auto& record : v.records) {
            TStatusPanel panel;
            for (const auto& [key, value] : record) {
                if (key == "Width") panel.Width = FormInt(value, key);
                else if (key == "Text") panel.Text = FormString(value, key);
                else throw EFormError(name + ": unknown panel property " + key);
            }
            panels_.push_back(panel);
        }
    } else if (name == "SimplePanel") SimplePanel = FormBool(v, name);
    else if (name == "SizeGrip") {
    } else TWinControl::SetProperty(name, v);
}

namespace {

// The tabs' strip and the margin around a page, in form pixels.
constexpr int kTabStrip = 30, kPageMargin = 4;

} // namespace

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {}

int TPageControl::PageCount() const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TTabSheet*>(Controls(i))) ++n;
    return n;
}

// Counts index down at each page and passes over other controls: with page A, a label and page B,
// index 1 drops to 0 at A, skips the label and stops at B. A negative or too large index gives
// nullptr.
TTabSheet* TPageControl::Pages(int index) const {
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* page = dynamic_cast<TTabSheet*>(Controls(i)); page && index-- == 0) return page;
    return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A page that lies on another control is ignored, while nullptr goes on and hides every page.
    if (page && page->PageControl() != this) return;
    activePage_ = page;
    for (int i = 0; i < PageCount(); ++i) Pages(i)->SetVisible(Pages(i) == page);
    if (Widget()) PushAll();
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? Pages(index) : nullptr);
}

// A control of 300 by 200 gives a page of 292 by 166 at (4, 30). One smaller than the strip and
// margins gives a size of zero, not a negative one.
void TPageControl::PageBounds(int& left, int& top, int& width, int& height) const {
    left = kPageMargin;
    top = kTabStrip;
    width = std::max(0, Width() - 2 * kPageMargin);
    height = std::max(0, Height() - kTabStrip - kPageMargin);
}

void TPageControl::NotifyTabChosen(int index) {
    if (!Enabled() || index < 0 || index >= PageCount()) return;
    SetActivePageIndex(index);
}

void TPageControl::SetProperty(const String& name, const FormValue& v) {
    if (name == "Style") {
        static constexpr FormEnumName<TTabStyle> names[] = {{"tsTabs", TTabStyle::tsTabs},
                                                            {"tsButtons", TTabStyle::tsButtons},
                                                            {"tsFlatButtons", TTabStyle::tsFlatButtons}};
        Style = FormEnum(v, name, names, "tab style");
    } else if (name == "Images" || name == "ActivePage") {
        // Only the name is kept, since the component it names may not exist yet at this point of
        // loading.
        if (v.kind != FormValue::Kind::Ident) throw EFormError(name + ": name expected");
        (name == "Images" ? imagesName_ : activePageName_) = v.text;
    } else TWinControl::SetProperty(name, v);
}

// The image list and the active page are named in the form file; without a page named, the first shows.
void TPageControl::Loaded() {
    TComponent* owner = Owner();
    if (!imagesName_.empty()) {
        // The cast makes a component of another class count as missing, so a wrong name fails at
        // load.
        Images = owner ? dynamic_cast<TImageList*>(owner->FindComponent(imagesName_)) : nullptr;
        if (!Images) throw EFormError(Name + ": no image list " + imagesName_);
    }
    TTabSheet* active = Pages(0);
    if (!activePageName_.empty()) {
        active = owner ? dynamic_cast<TTabSheet*>(owner->FindComponent(activePageName_)) : nullptr;
        // SetActivePage would silently ignore a page of another control, so that case is an error
        // here.
        if (!active || active->PageControl() != this) throw EFormError(Name + ": no page " + activePageName_);
    }
    int left, top, width, height;
    PageBounds(left, top, width, height);
    // Each page gets the rectangle below the tabs, whatever bounds the form file gave it.
    for (int i = 0; i < PageCount(); ++i) Pages(i)->SetBounds(left, top, width, height);
    SetActivePage(active);
    // The inherited step comes last because it pushes the state to an existing widget, which must
    // already include the images and the active page.
    TWinControl::Loaded();
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {}

int TTabSheet::PageIndex() const {
    TPageControl* pc = PageControl();
    for (int i = 0; pc && i < pc->PageCount(); ++i)
        if (pc->Pages(i) == this) return i;
    return -1;
}

void TTabSheet::SetProperty(const String& name, const FormValue& v) {
    if (name == "ImageIndex") ImageIndex = FormInt(v, name);
    else TWinControl::SetProperty(name, v);
}

void TStatusBar::ScreenGeometry(int& x, int& y, int& w, int& h) const {
    TControl::ScreenGeometry(x, y, w, h);
    // A bar at the bottom spans its parent and sits on the lower edge, whatever its own Left, Top
    // and Width say. Only its height counts: with a parent 600 screen pixels high and a bar of 20,
    // y is 580.
    if (Align() == TAlign::alBottom && Parent()) {
        x = 0;
        w = ScaleToScreen(Parent()->Width());
        y = ScaleToScreen(Parent()->Height()) - h;
    }
}
