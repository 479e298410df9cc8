/*
 * Shows an address as an underlined label and hands it to the desktop's shell when clicked. The
 * constructor sets the starting caption, font and cursor; SetProperty may then replace the caption
 * and the address kind, and Click combines the two as they stand at that moment. The mouse
 * entering or leaving changes only the font colour.
 */
#include "about/URLLabel.h"

#include <set>

#include "platform/Forms.h"
#include "platform/Windows.h"

const char* const DefaultLinkAddress = "http://www.quorvane.example.org/";

namespace {

// The pointing hand, linked into the program's resources with this unit.
[[maybe_unused]] const bool handCursorResource =
    (SetModuleResource("URLCURSOR_1", ":/images/hand.xpm"), true);

const char* PrefixOf(TURLType type) {
    switch (type) {
    case TURLType::utFTP: return "ftp://";
    case TURLType::utMailTo: return "mailto:";
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case TURLType::utHTTP: break;
    }
    return "http://";
}

// Only the letters A to Z change.
String LowerAscii(String s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

TURLLabel::TURLLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
    SetCaption(DefaultLinkAddress);
    // A font of its own: the default one, whatever the font of the control that holds the label.
    TFont font = Font();
    font.Style = {TFontStyle::fsUnderline};
    SetFont(font);
    Screen->SetCursors(crLinkHand, LoadCursorA(HInstance, "URLCURSOR_1"));
    SetCursor(crLinkHand);
}

void TURLLabel::Click() {
    TCustomLabel::Click();
    const String prefix = PrefixOf(URLType);
    // The lowered copy serves only the search; the address keeps the caption's own case. With
    // utMailTo, "info" becomes "mailto:info".
    const String address =
        LowerAscii(Caption()).find(prefix) != String::npos ? Caption() : prefix + Caption();
    ShellExecuteA(GetDesktopWindow(), "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TURLLabel::HandleMouseEnter() {
    TCustomLabel::HandleMouseEnter();
    SetFontColor(clBlue);
}

void TURLLabel::HandleMouseLeave() {
    TCustomLabel::HandleMouseLeave();
    SetFontColor(clBlack);
}

void TURLLabel::SetFontColor(TColor color) {
    // Changes a copy and sets it back whole, so the underline from the constructor stays.
    TFont font = Font();
    font.Color = color;
    SetFont(font);
}

bool TURLLabel::Publishes(const String& property) const {
    // Built at the first call and shared by every link label.
    static const std::set<String> published = {
        "Name",           "Tag",         "Left",        "Top",      "Width",   "Height",  "Cursor",
        "HelpType",       "HelpKeyword", "HelpContext", "AutoSize", "Caption", "Enabled", "Hint",
        "ParentShowHint", "ShowHint",    "Transparent", "URLType",  "Visible"};
    return published.count(property) > 0;
}

void TURLLabel::SetProperty(const String& name, const FormValue& v) {
    // URLType is the one property set here; the base class handles every other name.
    if (name != "URLType") {
        TCustomLabel::SetProperty(name, v);
        return;
    }
    static const FormEnumName<TURLType> names[] = {
        {"utHTTP", TURLType::utHTTP}, {"utFTP", TURLType::utFTP}, {"utMailTo", TURLType::utMailTo}};
    URLType = FormEnum(v, name, names, "address kind");
}
