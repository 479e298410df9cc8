/*
 * Covers two stages of reading a form: ParseForm turns text into a tree of FormObjects whose
 * properties are pairs of a name and a FormValue, and SetProperty turns one such value into a
 * typed property of a control. The first two tests give ParseForm whole texts, good and broken.
 * The last builds its FormValues by hand, so it checks the label's side without the parser. Both
 * stages report failure by throwing EFormError, and the tests look at its message.
 */
#include <gtest/gtest.h>

#include "platform/Classes.h"
#include "platform/FormFile.h"
#include "platform/StdCtrls.h"

TEST(FormFile, ReadsObjectsPropertiesAndValues) {
    FormObject root = ParseForm(R"(object MainForm: TMainForm
  Caption = ' Quorvane '
  Width = -13
  Font.Style = [fsBold, fsItalic]
  Visible = False
  Items.Strings = (
    '100 - 500'
    'it''s')
  Text = 'a'#0'b'#13#10
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = ' Welcome'
        Width = 175
      end
      item
        Width = 150
      end>
  end
end
)");
    EXPECT_EQ(root.name, "MainForm");
    EXPECT_EQ(root.className, "TMainForm");
    ASSERT_EQ(root.properties.size(), 6u);
    EXPECT_EQ(root.properties[0].second.text, " Quorvane ");
    EXPECT_EQ(root.properties[1].second.integer, -13);
    EXPECT_EQ(root.properties[2].first, "Font.Style");
    EXPECT_EQ(root.properties[2].second.items, (std::vector<String>{"fsBold", "fsItalic"}));
    // False stays an identifier here; the parser does not turn it into a truth value.
    EXPECT_EQ(root.properties[3].second.kind, FormValue::Kind::Ident);
    // The doubled quote in 'it''s' stands for a single one.
    EXPECT_EQ(root.properties[4].second.items, (std::vector<String>{"100 - 500", "it's"}));
    // The length 5 is needed because the text holds a zero byte: without it the String would end
    // after "a". Quoted pieces and # codes that touch join into one value: a, #0, b, #13, #10.
    EXPECT_EQ(root.properties[5].second.text, String("a\0b\r\n", 5));
    ASSERT_EQ(root.children.size(), 1u);
    const FormValue& panels = root.children[0].properties[0].second;
    // Each record is its own list of name and value pairs. The second item has no Text, so its
    // Width is at index 0, where the first item has its Text.
    ASSERT_EQ(panels.records.size(), 2u);
    EXPECT_EQ(panels.records[0][0].second.text, " Welcome");
    EXPECT_EQ(panels.records[1][0].second.integer, 150);
}

TEST(FormFile, NamesTheLineOfAnError) {
    // In turn: a string left open, a property without its equals sign, an object without its end,
    // and text after the outermost end.
    const char* broken[] = {"object A: TA\n  Caption = 'open\nend\n", "object A: TA\n  Width 5\nend\n",
                            "object A: TA\n", "object A: TA\nend\nextra"};
    for (const char* text : broken) {
        try {
            ParseForm(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EFormError& e) {
            EXPECT_NE(e.Message().find("line"), String::npos) << e.Message();
        }
    }
}

// An enumeration's value is read only from an identifier of its table; anything else names what was
// expected. A cursor is an identifier of the stock ones or a number.
TEST(FormFile, ReadsEnumerationsByTheirIdentifiers) {
    auto ident = [](const String& text) { return FormValue{FormValue::Kind::Ident, 0, text, {}, {}}; };
    auto quoted = [](const String& text) { return FormValue{FormValue::Kind::Text, 0, text, {}, {}}; };
    TLabel label(nullptr);
    label.SetProperty("Layout", ident("tlBottom"));
    EXPECT_EQ(label.Layout, TTextLayout::tlBottom);
    // Set back to tlTop after tlBottom, so that a setter that ignored the value would show, and
    // the refusals below start from a known layout.
    label.SetProperty("Layout", ident("tlTop"));
    EXPECT_EQ(label.Layout, TTextLayout::tlTop);

    // The kind of value counts as well as its text: a quoted "tlTop" and the integer 1 are refused
    // for Layout. Case counts too, so "alnone" and "crHourglass" fail although they differ from
    // real identifiers in one letter's case.
    const struct {
        const char* property;
        FormValue value;
        const char* error;
    } wrong[] = {
        {"Layout", ident("tlMiddle"), "Layout: layout expected"},
        {"Layout", quoted("tlTop"), "Layout: layout expected"},
        {"Layout", FormValue{FormValue::Kind::Integer, 1, "", {}, {}}, "Layout: layout expected"},
        {"Align", ident("alnone"), "Align: alignment expected"},
        {"Cursor", ident("crHourglass"), "Cursor: number expected"},
    };
    for (const auto& c : wrong) {
        try {
            label.SetProperty(c.property, c.value);
            ADD_FAILURE() << c.property << " took a wrong value";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
    // A refused value must leave the property as it was.
    EXPECT_EQ(label.Layout, TTextLayout::tlTop);

    label.SetProperty("Cursor", ident("crHourGlass"));
    EXPECT_EQ(label.Cursor(), crHourGlass);
    label.SetProperty("Cursor", FormValue{FormValue::Kind::Integer, 5, "", {}, {}});
    EXPECT_EQ(label.Cursor(), 5);
}
