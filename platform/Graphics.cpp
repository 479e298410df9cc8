/*
 * Looks up names in two constant tables: a colour identifier gives a TColor, and a font name with
 * a text gives the path of a picture resource. Neither function keeps state, and a miss shows in
 * the return value.
 */
#include "platform/Graphics.h"

#include "platform/Classes.h"

bool ColorFromIdent(const String& ident, TColor& out) {
    // Values are 0x00BBGGRR, so clMaroon 0x000080 has only red and clAqua 0xFFFF00 has full blue
    // and green.
    static constexpr FormEnumName<TColor> names[] = {
        {"clBlack", clBlack},     {"clWhite", clWhite},     {"clNavy", clNavy},
        {"clRed", clRed},         {"clBlue", clBlue},       {"clGray", clGray},
        {"clSilver", clSilver},   {"clYellow", clYellow},   {"clBtnFace", clBtnFace},
        {"clMenu", clMenu},       {"clWindow", clWindow},   {"clWindowText", clWindowText},
        {"clBtnText", clBtnText}, {"clDefault", clDefault}, {"clMaroon", 0x000080},
        {"clGreen", 0x008000},    {"clOlive", 0x008080},    {"clPurple", 0x800080},
        {"clTeal", 0x808000},     {"clLime", 0x00FF00},     {"clFuchsia", 0xFF00FF},
        {"clAqua", 0xFFFF00}};
    const TColor* named = FindEnumIdent(ident, names);
    // An unknown name leaves out as the caller set it.
    if (!named) return false;
    out = *named;
    return true;
}

namespace {

// The symbol font's characters that the program uses, each drawn as a picture of ours: no font here has
// the symbol font's pictures.
struct SymbolGlyph {
    const char* font;
    const char* text;
    const char* picture;
};
constexpr SymbolGlyph kSymbolGlyphs[] = {
    {"Wingdings", "6", ":/images/hourglass.xpm"},
};

} // namespace

String SymbolPicture(const TFont& font, const String& text) {
    // Font and whole text must both match: "66" in Wingdings gives no picture.
    for (const SymbolGlyph& glyph : kSymbolGlyphs)
        if (font.Name == glyph.font && text == glyph.text) return glyph.picture;
    return String();
}
