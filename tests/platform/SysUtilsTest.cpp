/*
 * Pins down which texts StrToInt reads as a number, the exact message it throws for others, and
 * how numbers and file paths are turned into text.
 */
#include <gtest/gtest.h>

#include "platform/SysUtils.h"

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading zeros do not mean octal, so "0030" is 30. Hexadecimal digits fill the 32 bits of an
    // int, so $FFFFFFFF is -1, while decimal must stay in the signed range. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {{"30", 30},
                          {" 30", 30},
                          {"   -5", -5},
                          {"+7", 7},
                          {"0030", 30},
                          {"$1E", 30},
                          {"x1E", 30},
                          {"X1e", 30},
                          {"0x1E", 30},
                          {"0X1e", 30},
                          {"$FFFFFFFF", -1},
                          {"$7FFFFFFF", 2147483647},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"0", 0}};
    for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(StrToInt, RefusesEverythingElseWithTheConversionMessage) {
    // Spaces may lead but not follow, and a tab is refused at either end. A sign cannot stand
    // before $, nine hexadecimal digits are too many, and both decimal limits are passed by one.
    const char* cases[] = {"",    " ",   "30 ",  "abc",        "3a",         "+",           "-",
                           "$",   "0x",  "x",    "$123456789", "2147483648", "-2147483649", "- 5",
                           "-$1", "1.5", "\t30", "30\t"};
    for (const char* text : cases) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), String("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(SysUtils, IntToStrAndFilePaths) {
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(0), "0");
    // The last slash is kept, so a file name can be appended directly; a bare name has an empty
    // path.
    EXPECT_EQ(ExtractFilePath("/usr/lib/quorvane/quorvane"), "/usr/lib/quorvane/");
    EXPECT_EQ(ExtractFilePath("quorvane"), "");
}
