// The menu bar of a window, its entries, and the image list that gives them pictures.
#pragma once

#include "platform/Classes.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TImageList;

// Shortcut words: a virtual-key code in the low byte, plus these for the modifiers.
using TShortCut = unsigned;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
String ShortCutToText(TShortCut s);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    const String& Caption() const { return caption_; }
    void SetCaption(const String& c);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    TShortCut ShortCut = 0;
    int ImageIndex = -1;
    int HelpContext = 0;
    TNotifyEvent OnClick;

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<std::size_t>(i)); }
    TMenuItem* ParentItem() const { return parent_; }
    void Add(TMenuItem* item);
    bool IsSeparator() const { return caption_ == "-"; }
    // Chooses the entry as the user would.
    void Click();

    void SetProperty(const String& name, const FormValue& value) override;
    void SetEvent(const String& name, const THandler& handler) override;

    QAction* Action() const { return action_; }
    // The Qt action that shows this entry; its text, check mark and state follow the entry.
    void BindAction(QAction* a) {
        action_ = a;
        PushAll();
    }
    QMenu* SubMenu() const { return submenu_; }

private:
    friend class TMainMenu;
    void PushAll();
    String caption_;
    bool checked_ = false, enabled_ = true;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    QAction* action_ = nullptr;
    QMenu* submenu_ = nullptr;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* AOwner);
    TImageList* Images = nullptr;
    String ImagesName;
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<std::size_t>(i)); }
    void Add(TMenuItem* item);
    // The entry whose shortcut this is, or nullptr.
    TMenuItem* FindShortCut(TShortCut s) const;
    // Builds the Qt menu bar for a window (the window's frame asks for it once the form is read).
    QMenuBar* BuildMenuBar(QWidget* window);

    void SetProperty(const String& name, const FormValue& value) override;

private:
    std::vector<TMenuItem*> items_;
};

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);
    int Width = 16, Height = 16;
    // Resource path of a strip of images, each Width wide, side by side.
    String Bitmap;
    void SetProperty(const String& name, const FormValue& value) override;
};

QUORVANE_REGISTER_CLASS(TMenuItem);
QUORVANE_REGISTER_CLASS(TMainMenu);
QUORVANE_REGISTER_CLASS(TImageList);
