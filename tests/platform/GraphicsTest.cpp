// The symbol font's characters that the program shows as pictures of ours.
#include <gtest/gtest.h>

#include "platform/Graphics.h"

// The font's name and the whole text must both match: "66" begins with a known character yet has
// no picture, and "wingdings" fails by its case. An empty result means that there is no picture.
TEST(Graphics, DrawsOnlyTheSymbolFontsKnownCharactersAsPictures) {
    auto font = [](const String& name) {
        TFont f;
        f.Name = name;
        return f;
    };
    const struct {
        const char* font;
        const char* text;
        const char* picture;
    } cases[] = {
        {"Wingdings", "6", ":/images/hourglass.xpm"},
        {"Wingdings", "7", ""},
        {"Wingdings", "66", ""},
        {"Wingdings", "", ""},
        {"MS Sans Serif", "6", ""},
        {"wingdings", "6", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolPicture(font(c.font), c.text), c.picture) << c.font << " '" << c.text << "'";
}
