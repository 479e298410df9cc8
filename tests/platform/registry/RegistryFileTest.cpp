// The store file's text format, both ways: what each line form reads as, which files are refused and at
// which line, and that a rewrite keeps every line it did not change.
#include <gtest/gtest.h>

#include "platform/RegistryFile.h"

using namespace regfile;
using namespace std::string_literals;

namespace {

const std::string kHead = "Windows Registry Editor Version 5.00\n\n";

std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// Gives the text as UTF-16, low byte first, with its terminating zero: "60" becomes 36 00 30 00 00
// 00, six bytes.
std::vector<std::uint8_t> Sz(const String& text) {
    std::vector<std::uint8_t> data;
    TextToRegData(text, data);
    return data;
}

std::vector<String> Path(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

Document Parsed(const std::string& text) {
    Document doc;
    ParseError error;
    // An EXPECT and not an ASSERT, since ASSERT cannot be used in a function that returns a value;
    // after a failure the caller still gets the document.
    EXPECT_TRUE(doc.Parse(text, error)) << "line " << error.line << ": " << error.reason;
    return doc;
}

// Little-endian UTF-16 with its mark, from ASCII text.
std::string Utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    // Setting the high byte to zero is right for ASCII alone, so texts with other letters must not
    // be passed in.
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

// A dword is a number of up to eight hex digits, kept lowest byte first: 0000003c is 3C 00 00 00,
// and the short form 1e reads the same as 0000001e. Plain hex is binary, while hex(n) carries the
// type itself as a hex number, up to the full 32 bits. "@" stands for the value with the empty
// name. A backslash at the end of a line carries the bytes on to the next one, and blanks around
// the parts do not count.
TEST(RegistryFile, EachValueFormReadsAsItsTypeAndBytes) {
    struct Case {
        const char* line;
        const char* name;
        std::uint32_t type;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {R"("Text"="DEFAULT")", "Text", kRegSz, Sz("DEFAULT")},
        {R"("Empty"="")", "Empty", kRegSz, Bytes({0, 0})},
        {R"("Esc"="say \"hi\" C:\\dir")", "Esc", kRegSz, Sz("say \"hi\" C:\\dir")},
        {R"("Letters"="été")", "Letters", kRegSz, Bytes({0xE9, 0, 't', 0, 0xE9, 0, 0, 0})},
        {R"("Delay"=dword:0000003c)", "Delay", kRegDword, Bytes({0x3C, 0, 0, 0})},
        {R"("Minus"=dword:FFFFFFFD)", "Minus", kRegDword, Bytes({0xFD, 0xFF, 0xFF, 0xFF})},
        {R"("Short"=dword:1e)", "Short", kRegDword, Bytes({0x1E, 0, 0, 0})},
        {R"("Bin"=hex:01,ff,0a)", "Bin", kRegBinary, Bytes({1, 0xFF, 0x0A})},
        {R"("NoData"=hex:)", "NoData", kRegBinary, {}},
        {R"("Exp"=hex(2):25,00,41,00,00,00)", "Exp", kRegExpandSz, Bytes({0x25, 0, 0x41, 0, 0, 0})},
        {R"("Q"=hex(b):01,00,00,00,00,00,00,00)", "Q", 11, Bytes({1, 0, 0, 0, 0, 0, 0, 0})},
        {R"("Odd"=hex(ffff0001):7)", "Odd", 0xFFFF0001u, Bytes({7})},
        {R"(@="unnamed")", "", kRegSz, Sz("unnamed")},
        {R"("Name with \"quotes\" = and \\"=dword:00000001)", "Name with \"quotes\" = and \\", kRegDword,
         Bytes({1, 0, 0, 0})},
        {"\"Wrapped\"=hex:00,01,\\\n  02,03,\\\n  04", "Wrapped", kRegBinary, Bytes({0, 1, 2, 3, 4})},
        {"  \"Spaced\" = dword:00000002  ", "Spaced", kRegDword, Bytes({2, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        // The key line between the header and the value is needed: a value ahead of any key is
        // refused, as the next test shows.
        Document doc = Parsed(kHead + "[HKEY_CURRENT_USER\\K]\n" + c.line + "\n");
        const RegValue* v = doc.FindValue(Path({"K"}), c.name);
        // Must stop the test, since the checks after it read through the pointer.
        ASSERT_NE(v, nullptr) << c.line;
        EXPECT_EQ(v->name, c.name) << c.line;
        EXPECT_EQ(v->type, c.type) << c.line;
        EXPECT_EQ(v->data, c.data) << c.line;
    }
}

// One mistake to a text, with the line it must be reported at. A mistake in a key line gives 3 and
// one in the value below it gives 4; the cut-off UTF-8 letter gives 5 because a blank line comes
// before it. A continuation with nothing after it counts at the line that ends in the backslash.
// The last text is UTF-16 with half a surrogate pair and an odd byte after its header.
TEST(RegistryFile, FilesThatCannotBeReadAreRefusedAtTheirLine) {
    struct Case {
        std::string text;
        int line;
    } cases[] = {
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n", 1},
        {"[HKEY_CURRENT_USER\\K]\n", 1},
        {kHead + "[HKEY_CURRENT_USER\\K\n", 3},
        {kHead + "[HKEY_CURRENT_USER\\K] x\n", 3},
        {kHead + "[HKEY_CURRENT_USER\\A\\\\B]\n", 3},
        {kHead + "\"Early\"=dword:00000001\n", 3},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=\"open\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=\"bad \\n escape\"\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=\"x\" trailing\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\" dword:00000001\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:123456789\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=hex:0g\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=hex:123\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=hex(x):00\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=string\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\"A\"=hex:00,\\\n", 4},
        {kHead + "[HKEY_CURRENT_USER\\K]\n\n\"A\"=\"\xC3\"\n", 5},
        {kHead + "[HKEY_CURRENT_USER\\K]\n; a zero "s + '\0' + " inside\n", 4},
        {Utf16("Windows Registry Editor Version 5.00\r\n") + std::string("\x00\xD8", 2) + "A", 2},
    };
    for (const Case& c : cases) {
        Document doc;
        ParseError error;
        EXPECT_FALSE(doc.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        // The wording is left open; it need only say something.
        EXPECT_FALSE(error.reason.empty());
    }
}

// The text mixes lines the parser understands with ones it does not: a comment, an unknown line, a
// deletion mark, another root and odd spacing. All must be carried through as raw text, because
// the file may hold other programs' entries and a rewrite must not lose or reformat them. Even the
// short dword:1e keeps its form while nobody sets that value.
TEST(RegistryFile, UntouchedLinesComeBackAsTheyWentIn) {
    const std::string text = kHead + "; kept by the user\n"
                                     "[HKEY_CURRENT_USER\\Software\\Other]\n"
                                     "\"Kept\"=dword:1e\n"
                                     "  \"Spaced\" = \"as typed\"\n"
                                     "something the game does not know\n"
                                     "\"Gone\"=-\n"
                                     "\n"
                                     "[HKEY_LOCAL_MACHINE\\Software\\Elsewhere]\n"
                                     "\"Any\"=whatever is here\n"
                                     "\n"
                                     "[-HKEY_CURRENT_USER\\Software\\Deleted]\n"
                                     "\n"
                                     "[hkey_current_user\\Software\\Tarveno]\n"
                                     "\"Big\"=hex:00,01,\\\n"
                                     "    02\n"
                                     "\n";
    Document doc = Parsed(text);
    EXPECT_EQ(doc.Serialize(), text);

    // Windows' own export: UTF-16LE with its mark and CR LF ends; rewritten as UTF-8 with LF.
    std::string crlf;
    // Turns each LF into CR LF and leaves the other characters alone.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(Parsed(Utf16(crlf)).Serialize(), text);
    // The same text as UTF-8 with its mark; the mark and the CRs are gone after the rewrite.
    EXPECT_EQ(Parsed("\xEF\xBB\xBF" + crlf).Serialize(), text);
    // Finds the value although the root is in small letters in the file and the name is asked for
    // in another case.
    EXPECT_NE(Parsed(Utf16(crlf)).FindValue(Path({"Software", "Tarveno"}), "big"), nullptr);
}

// Names match whatever their case, but the spelling already in the file stays: setting "RANGE"
// rewrites the line as "Range", now with eight digits. A new value goes after the key's last value
// and before the blank line. New keys go after the section of the key they belong to, ahead of
// Zeta.
TEST(RegistryFile, ChangesTouchOnlyTheirOwnLines) {
    Document doc = Parsed(kHead + "[HKEY_CURRENT_USER\\Software]\n"
                                  "; about the key\n"
                                  "\"Range\"=dword:1\n"
                                  "\"Other\"=hex:01\n"
                                  "\n"
                                  "[HKEY_CURRENT_USER\\Zeta]\n"
                                  "\n");
    EXPECT_TRUE(doc.SetValue(Path({"SOFTWARE"}), {"RANGE", kRegDword, Bytes({5, 0, 0, 0})}));
    // The result tells whether anything changed; the same type and data under another spelling of
    // the name do not count as a change.
    EXPECT_FALSE(doc.SetValue(Path({"Software"}), {"range", kRegDword, Bytes({5, 0, 0, 0})})) << "no change";
    EXPECT_TRUE(doc.SetValue(Path({"Software"}), {"New", kRegSz, Sz("x")}));
    // Two levels are missing, and each gets a header of its own in the result.
    EXPECT_TRUE(doc.CreateKey(Path({"Software", "Tarveno", "Quorvane"})));
    // Already made as the parent of the key above.
    EXPECT_FALSE(doc.CreateKey(Path({"software", "TARVENO"})));
    EXPECT_EQ(doc.Serialize(), kHead + "[HKEY_CURRENT_USER\\Software]\n"
                                       "; about the key\n"
                                       "\"Range\"=dword:00000005\n"
                                       "\"Other\"=hex:01\n"
                                       "\"New\"=\"x\"\n"
                                       "\n"
                                       "[HKEY_CURRENT_USER\\Software\\Tarveno]\n"
                                       "\n"
                                       "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane]\n"
                                       "\n"
                                       "[HKEY_CURRENT_USER\\Zeta]\n"
                                       "\n");
}

// Data whose type has a plain form is written that way only if that form gives back the same
// bytes; the rest goes out as hex with the type number. So text without its ending zero, with a
// zero inside or with an odd byte count must survive just like ordinary text.
TEST(RegistryFile, WrittenValuesReadBackExactly) {
    std::vector<std::uint8_t> long40;
    for (int b = 0; b < 200; ++b) long40.push_back(static_cast<std::uint8_t>(b));
    const RegValue values[] = {
        {"Text", kRegSz, Sz("quotes \" and \\ backslashes")},
        {"Lines", kRegSz, Sz("two\nlines")}, // no quoted form for a line break
        {"NoZero", kRegSz, Bytes({'A', 0})}, // no terminating zero
        {"Inner", kRegSz, Bytes({'A', 0, 0, 0, 'B', 0, 0, 0})},
        {"Oddly", kRegSz, Bytes({'A', 0, 0})},
        {"Dword", kRegDword, Bytes({1, 2, 3, 4})},
        {"Dword6", kRegDword, Bytes({1, 2, 3, 4, 5, 6})},
        {"Exp", kRegExpandSz, Sz("%HOME%\\x")},
        {"Long", kRegBinary, long40},
        {"Type99", 0x99, Bytes({})},
        {"", kRegSz, Sz("unnamed")},
        {"=[]\"\\ odd name ", kRegDword, Bytes({0, 0, 0, 0})},
    };
    Document doc;
    // The key name holds a bracket, quotes, an equals sign and outer blanks, to show that the
    // parser does not take them for the end of the key or trim them.
    for (const RegValue& v : values) doc.SetValue(Path({"K", " A] \"b\" = c "}), v);
    std::string text = doc.Serialize();
    Document back = Parsed(text);
    for (const RegValue& v : values) {
        // Looks the key up in another case than it was written in, while the value names stay as
        // they were.
        const RegValue* r = back.FindValue(Path({"k", " a] \"B\" = C "}), v.name);
        ASSERT_NE(r, nullptr) << v.name;
        EXPECT_EQ(*r, v) << v.name;
    }
    // The bytes 1, 2, 3, 4 are lowest first, so the number reads 04030201.
    EXPECT_NE(text.find("\"Dword\"=dword:04030201\n"), std::string::npos);
    // Six bytes do not fit the dword form, so the type is given as 4 and the bytes are listed.
    EXPECT_NE(text.find("\"Dword6\"=hex(4):01,02,03,04,05,06\n"), std::string::npos);
    EXPECT_NE(text.find("\"Lines\"=hex(1):"), std::string::npos);
    EXPECT_NE(text.find("\"Type99\"=hex(99):\n"), std::string::npos);
    EXPECT_NE(text.find("@=\"unnamed\"\n"), std::string::npos);
    // The key name goes out without escapes: the bracket inside it stays bare, and the one at the
    // end of the line closes the key.
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\K\\ A] \"b\" = c ]\n"), std::string::npos);

    // Long data wraps as exports wrap it: lines of at most 80 columns ending ",\", then two blanks.
    std::size_t start = text.find("\"Long\"=hex:");
    // The next value's line starts with a quote, whereas the wrapped lines start with blanks;
    // looking for a line break plus a quote therefore takes in the whole wrapped value.
    std::size_t end = text.find("\n\"", start);
    std::string block = text.substr(start, end - start);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < block.size();) {
        std::size_t nl = block.find('\n', at);
        lines.push_back(block.substr(at, nl - at));
        // The last line has no line break after it, so the search gives npos; jumping to the
        // block's size then ends the loop.
        at = nl == std::string::npos ? block.size() : nl + 1;
    }
    // 200 bytes take 599 characters with their commas, more than seven lines of 80 can hold.
    ASSERT_GT(lines.size(), 7u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_LE(lines[k].size(), 80u) << lines[k];
        // The last line is left out, since a continuation mark there would draw the next value
        // into this one.
        if (k + 1 < lines.size()) {
            EXPECT_EQ(lines[k].substr(lines[k].size() - 2), ",\\");
        }
        if (k > 0) {
            EXPECT_EQ(lines[k].substr(0, 2), "  ");
        }
    }
}

// The key alpha occurs three times in different spellings, once only as the parent of Deeper, and
// all of them must act as one key.
TEST(RegistryFile, KeysExistWithTheKeysAboveThemAndMatchWithoutRegardToCase) {
    Document doc = Parsed(kHead + "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup\\Été]\n"
                                  "\"Range\"=dword:00000001\n"
                                  "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup\\alpha]\n"
                                  "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup\\ALPHA\\Deeper]\n"
                                  "\"Range\"=dword:00000002\n"
                                  "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup\\Beta]\n"
                                  "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup\\alpha]\n"
                                  "\"Range\"=dword:00000003\n"
                                  "\"RANGE\"=dword:00000004\n");
    std::vector<String> setup = Path({"SOFTWARE", "tarveno", "Quorvane", "setup"});
    EXPECT_TRUE(doc.KeyExists(Path({"software", "Tarveno"}))) << "named only as the parent of others";
    // The empty path stands for the root, which exists whatever the file holds.
    EXPECT_TRUE(doc.KeyExists({}));
    // The names come sorted and not in file order, where Été is first; alpha is listed once, in
    // its first spelling.
    EXPECT_EQ(doc.SubkeyNames(setup), (std::vector<String>{"alpha", "Beta", "Été"}));
    std::vector<String> ete = setup;
    ete.push_back("ÉTÉ");
    ASSERT_NE(doc.FindValue(ete, "range"), nullptr);
    EXPECT_EQ(doc.FindValue(ete, "range")->data, Bytes({1, 0, 0, 0}));
    // The key named twice reads as one, its later value in place of the earlier.
    std::vector<String> alpha = setup;
    alpha.push_back("Alpha");
    const RegValue* range = doc.FindValue(alpha, "Range");
    ASSERT_NE(range, nullptr);
    // The first spelling of the name is kept together with the last data: 3 and then 4 replace
    // what came before.
    EXPECT_EQ(range->name, "Range");
    EXPECT_EQ(range->data, Bytes({4, 0, 0, 0}));

    // Deleting a key takes the keys below it and leaves the one above.
    EXPECT_TRUE(doc.DeleteKey(alpha));
    EXPECT_FALSE(doc.KeyExists(alpha));
    EXPECT_EQ(doc.SubkeyNames(setup), (std::vector<String>{"Beta", "Été"}));
    // Everything in the file lies below Software, so only the header remains. A second deletion
    // finds nothing and says so.
    EXPECT_TRUE(doc.DeleteKey(Path({"Software"})));
    EXPECT_FALSE(doc.DeleteKey(Path({"Software"})));
    EXPECT_FALSE(doc.DeleteKey({})) << "the root stays";
    EXPECT_EQ(doc.Serialize(), kHead);
}

// A and B have no lines of their own and exist only through the header of C. Taking that out alone
// would lose them too, so the deletion leaves a header for B, which in turn keeps A.
TEST(RegistryFile, DeletingTheOnlyNamedChildKeepsItsParent) {
    Document doc =
        Parsed(kHead + "[HKEY_CURRENT_USER\\A\\B\\C]\n\"V\"=dword:00000001\n\n[HKEY_CURRENT_USER\\Z]\n");
    EXPECT_TRUE(doc.DeleteKey(Path({"A", "B", "C"})));
    EXPECT_TRUE(doc.KeyExists(Path({"A", "B"})));
    EXPECT_EQ(doc.Serialize(), kHead + "[HKEY_CURRENT_USER\\A\\B]\n\n[HKEY_CURRENT_USER\\Z]\n");
}

// Stored text is UTF-16, but the size reported is that of its UTF-8 form with the zero: "é" is two
// bytes and the zero makes three, though four are stored. Binary data counts its bytes as they
// are.
TEST(RegistryFile, TextDataAsAProgramOfEightBitTextsSeesIt) {
    // Sizes count the converted text with its zero: "60" is three bytes, "1234" five.
    EXPECT_EQ(NarrowSize({"", kRegSz, Sz("60")}), 3u);
    EXPECT_EQ(NarrowSize({"", kRegSz, Sz("600")}), 4u);
    EXPECT_EQ(NarrowSize({"", kRegSz, Sz("1234")}), 5u);
    EXPECT_EQ(NarrowSize({"", kRegSz, Sz("é")}), 3u);
    EXPECT_EQ(NarrowSize({"", kRegBinary, Bytes({1, 2, 3, 4, 5})}), 5u);
    // Reading stops at the first zero character, so the B after it is not seen.
    EXPECT_EQ(RegDataToText(Bytes({'A', 0, 0, 0, 'B', 0, 0, 0})), "A");
    // The bytes 3D D8 are the first half of a surrogate pair with no second half; U+FFFD, three
    // bytes in UTF-8, takes its place.
    EXPECT_EQ(RegDataToText(Bytes({'A', 0, 0x3D, 0xD8})), "A\xEF\xBF\xBD") << "a lone half of a pair";
    // A last byte without its partner is dropped.
    EXPECT_EQ(RegDataToText(Bytes({'A', 0, 'B'})), "A");
    std::vector<std::uint8_t> data;
    // FF cannot occur in UTF-8, and such text is refused instead of being converted in part.
    EXPECT_FALSE(TextToRegData("\xFF", data));
    // Folding reaches beyond ASCII, so é becomes É, but ß stays as it is and does not turn into
    // SS.
    EXPECT_EQ(FoldName("Été ß i"), "ÉTÉ ß I");
}
