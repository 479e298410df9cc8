// Message boxes and the error box show their text exactly as given.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include "platform/Help.h"
#include "platform/Windows.h"
#include "tests/support/Scenario.h"

namespace {

// The text of the message box on the screen, as the player sees it: markup would be drawn, not shown.
struct Shown {
    bool asPlainText = false;
    String text;
};

Shown ShownBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        if (!label) continue;
        const bool plain = label->textFormat() == Qt::PlainText ||
                           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        return {plain, label->text().toStdString()};
    }
    return {};
}

TEST(MessageBoxes, ShowTheirTextAsPlainText) {
    const String texts[] = {
        "'<b>' is not a valid integer value",
        "The music file \"/home/p/<h1>big</h1>/Morvelan.mid\" cannot be read",
        "Tom &amp; Jerry <br> <img src=x>",
        "<html><body>a</body></html>\nsecond line",
    };
    for (const String& text : texts) {
        for (const bool errorBox : {false, true}) {
            Scenario s;
            Shown shown;
            s.At(100, [&] {
                if (errorBox) Application->Dispatch([&] { throw Exception(text); });
                else ShowMessage(text);
            });
            s.At(200, [&] {
                shown = ShownBox();
                input::PressOk();
            });
            s.RunUntil(300);
            // The error box adds its full stop to a message ending above ".".
            const String expected = errorBox ? text + "." : text;
            EXPECT_TRUE(shown.asPlainText) << text;
            EXPECT_EQ(shown.text, expected);
            ASSERT_EQ(s.Messages().size(), 1u);
            EXPECT_EQ(s.Messages()[0].text, expected);
        }
    }
}

// The desktop help viewer made without a report of its own says what it cannot show in a message box.
TEST(MessageBoxes, CarryTheHelpViewersReport) {
    Scenario s;
    bool took = true;
    s.At(100, [&] { took = DesktopHelpViewer().Request("C:\\NOWHERE\\MISSING.HLP", HELP_CONTENTS, 0); });
    s.At(200, [&] { input::PressOk(); });
    s.RunUntil(300);
    EXPECT_FALSE(took);
    ASSERT_EQ(s.Messages().size(), 1u);
    EXPECT_EQ(s.Messages()[0].text, "The help file \"C:\\NOWHERE\\MISSING.HLP\" was not found.");
}

} // namespace
