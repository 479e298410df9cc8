/*
 * Keeps the menu tree in plain objects, apart from the Qt widgets that show it. Form loading fills
 * the fields through SetProperty and SetEvent; the setters used later also call PushAll, so a
 * bound action follows the entry. Entries hang in vectors of plain pointers, which do not own
 * them.
 */
#include "platform/Menus.h"

#include <string>

#include "platform/Controls.h"

// Modifiers come out in the fixed order Ctrl, Shift, Alt: 0x4000 + 0x53 gives "Ctrl+S". Codes 112
// to 135 become F1 to F24. Any other key gives an empty text, even with modifiers set.
String ShortCutToText(TShortCut s) {
    String text;
    if (s & scCtrl) text += "Ctrl+";
    if (s & scShift) text += "Shift+";
    if (s & scAlt) text += "Alt+";
    unsigned vk = s & 0xFF;
    if (vk >= 112 && vk <= 135) text += "F" + std::to_string(vk - 111);
    else if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) text += static_cast<char>(vk);
    else return String();
    return text;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

void TMenuItem::Add(TMenuItem* item) {
    item->parent_ = this;
    items_.push_back(item);
}

void TMenuItem::SetCaption(const String& c) {
    caption_ = c;
    PushAll();
}

void TMenuItem::SetChecked(bool v) {
    checked_ = v;
    PushAll();
}

void TMenuItem::SetEnabled(bool v) {
    enabled_ = v;
    PushAll();
}

void TMenuItem::Click() {
    if (!enabled_ || !OnClick) return;
    DispatchEvent([&] { OnClick(this); });
}

// Writes the fields without PushAll; BindAction pushes them all when an action is attached.
// RadioItem and Visible are accepted and dropped, so they do not reach the base class.
void TMenuItem::SetProperty(const String& name, const FormValue& v) {
    if (name == "Caption") caption_ = FormString(v, name);
    else if (name == "ShortCut") ShortCut = static_cast<TShortCut>(FormInt(v, name));
    else if (name == "ImageIndex") ImageIndex = FormInt(v, name);
    else if (name == "HelpContext") HelpContext = FormInt(v, name);
    else if (name == "Checked") checked_ = FormBool(v, name);
    else if (name == "Enabled") enabled_ = FormBool(v, name);
    else if (name == "RadioItem" || name == "Visible") {
    } else TComponent::SetProperty(name, v);
}

void TMenuItem::SetEvent(const String& name, const THandler& h) {
    if (name == "OnClick") OnClick = h.notify;
    else TComponent::SetEvent(name, h);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner) {}

// Unlike TMenuItem::Add, this leaves parent_ alone, so a top-level entry has no ParentItem through
// it.
void TMainMenu::Add(TMenuItem* item) { items_.push_back(item); }

// Depth-first search with an explicit stack, comparing the whole word, modifiers included. The
// last entry pushed is looked at first, so of two equal shortcuts in different top-level menus the
// later menu's wins.
TMenuItem* TMainMenu::FindShortCut(TShortCut s) const {
    std::vector<TMenuItem*> pending(items_.begin(), items_.end());
    while (!pending.empty()) {
        TMenuItem* item = pending.back();
        pending.pop_back();
        if (item->ShortCut == s) return item;
        for (int i = 0; i < item->Count(); ++i) pending.push_back(item->Items(i));
    }
    return nullptr;
}

void TMainMenu::SetProperty(const String& name, const FormValue& v) {
    if (name == "Images") {
        if (v.kind != FormValue::Kind::Ident) throw EFormError(name + ": name expected");
        ImagesName = v.text;
    } else if (name == "Left" || name == "Top") {
    } else TComponent::SetProperty(name, v);
}

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

void TImageList::SetProperty(const String& name, const FormValue& v) {
    if (name == "Width") Width = FormInt(v, name);
    else if (name == "Height") Height = FormInt(v, name);
    else if (name == "Bitmap") Bitmap = FormString(v, name);
    else if (name == "Left" || name == "Top") {
    } else TComponent::SetProperty(name, v);
}
