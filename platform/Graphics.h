// Colours and fonts as the form files name them.
#pragma once

#include <cstdint>
#include <set>

#include "platform/SysUtils.h"

// 0x00BBGGRR for a plain colour; system colours carry the top bit and a palette role.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clNavy = 0x800000, clRed = 0x0000FF,
                 clBlue = 0xFF0000, clGray = 0x808080, clSilver = 0xC0C0C0, clYellow = 0x00FFFF;
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F), clMenu = static_cast<TColor>(0x80000004),
                 clWindow = static_cast<TColor>(0x80000005), clWindowText = static_cast<TColor>(0x80000008),
                 clBtnText = static_cast<TColor>(0x80000012), clGrayText = static_cast<TColor>(0x80000011),
                 clDefault = 0x20000000;
// Colour by its form-file name (clMenu, clBlack, $00FF00FF as a number is also accepted by the loader).
bool ColorFromIdent(const String& ident, TColor& out);

// A cursor number: the stock ones below, or a number of the program's own in the screen's table.
using TCursor = int;
constexpr TCursor crDefault = 0, crArrow = -2, crHourGlass = -11, crHandPoint = -21;
// A cursor made from a resource or a stock shape.
using HCURSOR = void*;

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

struct TFont {
    String Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels at 96 pixels per inch
    TColor Color = clWindowText;
    std::set<TFontStyle> Style;
    bool operator==(const TFont&) const = default;
};

// The picture resource that stands for a text in a symbol font, drawn in the text's place (the font's
// height high); empty when the text is plain text in its font.
String SymbolPicture(const TFont& font, const String& text);

// Layout scale: every window is laid out at 5/4 of its form-file pixels (120-ppi font metrics).
constexpr int ScaleToScreen(int v) { return v >= 0 ? (v * 5 + 2) / 4 : -((-v * 5 + 2) / 4); }
