// The name box's capitals and caret, and the run-time library's UpperCase, under the C, Turkish and
// German locales. The locales are built by the test build into a folder of its own (LOCPATH), so they
// need not be installed on the machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <clocale>
#include <cstdlib>

#include "tests/windows/settings/SettingsTestSupport.h"

using namespace settings_test;

namespace {

class UnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    // The game takes its locale from the environment as the toolkit starts: so does the test, also when
    // an earlier test of this process started the toolkit already.
    void SetUp() override {
        setenv("LOCPATH", TEST_LOCALES, 1);
        setenv("LC_ALL", GetParam(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << GetParam() << " is not in " << TEST_LOCALES;
    }
    void TearDown() override {
        unsetenv("LC_ALL");
        unsetenv("LOCPATH");
        std::setlocale(LC_ALL, "C");
    }
};

INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale,
                         ::testing::Values("C", "tr_TR.UTF-8", "tr_TR.ISO-8859-9", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             String name = param.param;
                             for (char& c : name)
                                 if (c == '.' || c == '-') c = '_';
                             return name;
                         });

QLineEdit* NameBox() { return static_cast<QLineEdit*>(SettingsForm->Edit1->Widget()); }

// Typed key by key, each key with its character as a keyboard layout gives it: each key re-cases the
// whole text.
void TypeAtCaret(const String& text) {
    for (char32_t c : QString::fromStdString(text).toUcs4()) {
        const QString key = QString::fromUcs4(&c, 1);
        QTest::sendKeyEvent(QTest::Press, NameBox(), Qt::Key_unknown, key, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, NameBox(), Qt::Key_unknown, key, Qt::NoModifier);
    }
}

void TypeOverName(const String& text) {
    NameBox()->setFocus();
    NameBox()->selectAll();
    TypeAtCaret(text);
}

TEST_P(UnderLocale, NameBoxCapitalsAreTheSameEverywhere) {
    // Capitals after Unicode's one-to-one mapping: the dotted and dotless i both give I, a capital
    // dotted I stays, and sharp s, which has no one-letter capital, stays.
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"quiz", "QUIZ"},
        {"ıi İI", "II İI"},
        {"straße äöü", "STRAßE ÄÖÜ"},
        {"çğş éà", "ÇĞŞ ÉÀ"},
        {"σς ǆ 1-2 <b>", "ΣΣ Ǆ 1-2 <B>"},
    };
    Scenario s;
    std::vector<String> shown, preset;
    std::vector<std::function<void()>> steps;
    for (const Case& c : cases)
        steps.push_back([&, c] {
            TypeOverName(c.typed);
            shown.push_back(SettingsForm->Edit1->Text());
        });
    // A preset sets the name "Intermediate" from the program.
    steps.push_back([&] {
        KeyOn(SettingsForm->DifficultyBar, Qt::Key_Right);
        KeyOn(SettingsForm->DifficultyBar, Qt::Key_Right);
        preset.push_back(SettingsForm->Edit1->Text());
        preset.push_back(NameBox()->text().toStdString());
    });
    WithSettingsOpen(s, 100, steps);
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].shown) << cases[i].typed;
    EXPECT_EQ(preset, (std::vector<String>{"INTERMEDIATE", "INTERMEDIATE"}));
}

TEST_P(UnderLocale, NameBoxCaretStaysWhereTypingLeavesIt) {
    Scenario s;
    struct Seen {
        String text;
        int caret;
    };
    std::vector<Seen> seen;
    auto look = [&] { seen.push_back({SettingsForm->Edit1->Text(), NameBox()->cursorPosition()}); };
    WithSettingsOpen(s, 100,
                     {[&] {
                          NameBox()->setFocus();
                          TypeAtCaret("abc");
                          KeyOn(NameBox(), Qt::Key_Home);
                          TypeAtCaret("xy");
                          look();
                      },
                      [&] {
                          // Over a selection made leftwards: the typed letter replaces it.
                          KeyOn(NameBox(), Qt::Key_End);
                          QTest::keyClick(NameBox(), Qt::Key_Left, Qt::ShiftModifier);
                          QTest::keyClick(NameBox(), Qt::Key_Left, Qt::ShiftModifier);
                          TypeAtCaret("ı");
                          look();
                      },
                      [&] {
                          // Pasted small letters come in as capitals, the caret after them.
                          QApplication::clipboard()->setText("mé");
                          KeyOn(NameBox(), Qt::Key_Home);
                          KeyOn(NameBox(), Qt::Key_Right);
                          QTest::keyClick(NameBox(), Qt::Key_V, Qt::ControlModifier);
                          look();
                      }});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, "XYABC");
    EXPECT_EQ(seen[0].caret, 2);
    EXPECT_EQ(seen[1].text, "XYAI");
    EXPECT_EQ(seen[1].caret, 4);
    EXPECT_EQ(seen[2].text, "XMÉYAI");
    EXPECT_EQ(seen[2].caret, 3);
}

TEST_P(UnderLocale, UpperCaseChangesExactlyAToZ) {
    for (int b = 1; b < 256; ++b) {
        const String one(1, static_cast<char>(b));
        const char expected = b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : static_cast<char>(b);
        EXPECT_EQ(UpperCase(one), String(1, expected)) << "byte " << b;
    }
    EXPECT_EQ(UpperCase("quiz ıi äöß é 1-2 {x}"), "QUIZ ıI äöß é 1-2 {X}");
    EXPECT_EQ(UpperCase(""), "");
}

} // namespace

TEST(NameBox, AltWithALetterTypesNothing) {
    // Alt+H has no access key in the settings window: the box keeps its text, as the platform's edit
    // boxes do; Alt+Down and plain letters still reach it.
    Scenario s;
    String seen;
    WithSettingsOpen(s, 100, {[&] {
                         NameBox()->setFocus();
                         TypeAtCaret("ab");
                         QTest::keyClick(NameBox(), Qt::Key_H, Qt::AltModifier);
                         TypeAtCaret("c");
                         seen = SettingsForm->Edit1->Text();
                     }});
    EXPECT_EQ(seen, "ABC");
}
