// The registry object over its store file: the read and write rules with their errors, keys by path,
// where the file lives, and what an unreadable file does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/platform/registry/StoreDir.h"

using regfile::Document;

namespace {

// This is a std::string rather than a literal, so key sections can be appended with +. It ends
// with the blank line that separates the header from the first section.
const std::string kHead = "Windows Registry Editor Version 5.00\n\n";

// The error message of an operation, or "" when it raised none.
template <class F> String ErrorOf(F&& f) {
    // Only ERegistryException is turned into text; another exception type escapes and fails the
    // calling test.
    try {
        f();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "";
}

// Changes environment variables for one test and restores them in the destructor. Set also takes
// nullptr, which unsets the variable.
class Env {
public:
    ~Env() {
        for (auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void Set(const std::string& name, const char* value) {
        // Only the first Set of a name saves the old value. A loop that sets the same variable
        // four times would otherwise restore its own third value.
        if (!saved_.count(name)) {
            // The text is copied into a std::string because setenv may invalidate the pointer that
            // getenv returned.
            const char* v = std::getenv(name.c_str());
            saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace

using Registry = StoreTest;

// Reads each stored value both as a number and as text. The expected errors follow a four-byte
// limit, checked before the type, with text counted as one byte per character plus the terminator.
// "600" takes 4 bytes and fails on its type, while "1234" takes 5 and fails to be read at all.
TEST_F(Registry, ReadRulesByTypeAndSize) {
    WriteStore(kHead + "[HKEY_CURRENT_USER\\K]\n"
                       "\"Delay\"=dword:0000003c\n"
                       "\"Minus\"=dword:fffffffd\n"
                       "\"Two\"=\"60\"\n"
                       "\"Three\"=\"600\"\n"
                       "\"Four\"=\"1234\"\n"
                       "\"Short\"=hex(4):3c,01\n"
                       "\"Long\"=hex(4):01,00,00,00,00\n"
                       "\"Bin\"=hex:01\n"
                       "\"Big\"=hex(b):01,00,00,00,00,00,00,00\n"
                       "\"Text\"=\"DEFAULT\"\n"
                       "\"Empty\"=\"\"\n"
                       "\"Exp\"=hex(2):25,00,48,00,25,00,00,00\n"
                       "\"Cut\"=hex(1):41,00,00,00,42,00,00,00\n"
                       "\"Multi\"=hex(7):41,00,00,00,00,00\n");
    // For a failing read the error column is filled and the result column is left empty. "Short"
    // holds the two bytes 3c,01, low byte first and padded with zeros, so it reads as 0x013C.
    // "Absent" shows the difference between the readers: ReadInteger raises, ReadString returns an
    // empty string.
    struct Case {
        const char* name;
        std::optional<int> number; // ReadInteger's result, or
        const char* numberError;   // its error
        const char* text;          // ReadString's result, or
        const char* textError;     // its error
    } cases[] = {
        {"Delay", 60, "", "", "Invalid data type for 'Delay'"},
        {"minus", -3, "", "", "Invalid data type for 'minus'"},
        {"Two", {}, "Invalid data type for 'Two'", "60", ""},
        {"Three", {}, "Invalid data type for 'Three'", "600", ""},
        {"Four", {}, "Failed to get data for 'Four'", "1234", ""},
        {"Short", 0x013C, "", "", "Invalid data type for 'Short'"},
        {"Long", {}, "Failed to get data for 'Long'", "", "Invalid data type for 'Long'"},
        {"Bin", {}, "Invalid data type for 'Bin'", "", "Invalid data type for 'Bin'"},
        {"Big", {}, "Failed to get data for 'Big'", "", "Invalid data type for 'Big'"},
        {"TEXT", {}, "Failed to get data for 'TEXT'", "DEFAULT", ""},
        {"Empty", {}, "Invalid data type for 'Empty'", "", ""},
        {"Exp", {}, "Invalid data type for 'Exp'", "%H%", ""},
        {"Cut", {}, "Invalid data type for 'Cut'", "A", ""},
        {"Multi", {}, "Invalid data type for 'Multi'", "", "Invalid data type for 'Multi'"},
        {"Absent", {}, "Failed to get data for 'Absent'", "", ""},
    };
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\K", false));
    for (const Case& c : cases) {
        int n = 0;
        EXPECT_EQ(ErrorOf([&] { n = r.ReadInteger(c.name); }), c.numberError) << c.name;
        // When ReadInteger raises, n was never assigned, so there is no number to compare.
        if (c.number) {
            EXPECT_EQ(n, *c.number) << c.name;
        }
        // Stays empty if ReadString raises, which is why the failing rows of the table expect ""
        // as text.
        String s;
        EXPECT_EQ(ErrorOf([&] { s = r.ReadString(c.name); }), c.textError) << c.name;
        EXPECT_EQ(s, c.text) << c.name;
        // Existence does not depend on type: "Bin" exists although neither reader accepts it.
        EXPECT_EQ(r.ValueExists(c.name), String(c.name) != "Absent") << c.name;
    }
    // ReadBool follows the integer rules: 60 counts as true, and text gives the same error as
    // ReadInteger.
    EXPECT_TRUE(r.ReadBool("Delay"));
    EXPECT_EQ(ErrorOf([&] { r.ReadBool("Two"); }), "Invalid data type for 'Two'");
}

TEST_F(Registry, OpeningKeysByPath) {
    TRegistry r;
    EXPECT_FALSE(r.KeyOpen());
    EXPECT_FALSE(r.OpenKey("\\Software\\Tarveno", false));
    EXPECT_FALSE(StoreExists()) << "opening without create writes nothing";
    // With no key open, reading and writing raise, while ValueExists just answers false.
    EXPECT_EQ(ErrorOf([&] { r.WriteInteger("Range", 1); }), "Failed to set data for 'Range'");
    EXPECT_EQ(ErrorOf([&] { r.ReadInteger("Range"); }), "Failed to get data for 'Range'");
    EXPECT_FALSE(r.ValueExists("Range"));

    // One call with create set makes the missing levels on the way, here four of them.
    ASSERT_TRUE(r.OpenKey("\\Software\\Tarveno\\Quorvane\\Setup", true));
    EXPECT_EQ(r.CurrentPath(), "Software\\Tarveno\\Quorvane\\Setup");
    ASSERT_TRUE(r.OpenKey("Profile\\", true)) << "relative to the open key; a final backslash is ignored";
    EXPECT_EQ(r.CurrentPath(), "Software\\Tarveno\\Quorvane\\Setup\\Profile");
    r.WriteInteger("Range", 3);
    // A failed open and KeyExists leave the open key as it is.
    EXPECT_FALSE(r.OpenKey("\\Software\\Missing", false));
    EXPECT_FALSE(r.OpenKey("\\Software\\\\Empty", true)) << "an empty name in the path";
    // A leading backslash starts at the root, whatever key is open; without it the name is looked
    // up below the open key. Case is ignored in the search, but CurrentPath keeps the spelling
    // used before.
    EXPECT_TRUE(r.KeyExists("\\software\\TARVENO"));
    EXPECT_FALSE(r.KeyExists("Nothing"));
    EXPECT_EQ(r.CurrentPath(), "Software\\Tarveno\\Quorvane\\Setup\\Profile");
    EXPECT_EQ(r.ReadInteger("RANGE"), 3);

    TStrings names;
    // The old entry shows that GetKeyNames empties the list first, even when the key has no
    // subkeys to add.
    names.Add("stale");
    r.GetKeyNames(names);
    EXPECT_EQ(names.Count(), 0);
    r.OpenKey("\\Software\\Tarveno\\Quorvane\\Setup", false);
    r.GetKeyNames(names);
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names.Strings(0), "Profile");
    r.CloseKey();
    names.Add("stale");
    r.GetKeyNames(names);
    EXPECT_EQ(names.Count(), 0) << "no key open: the list stays empty";

    // Read from the file while r still exists, so the keys must already be on disk by now. The
    // refused opens above must have left no part of their paths behind.
    Document doc = StoreDocument();
    EXPECT_TRUE(doc.KeyExists({"Software", "Tarveno", "Quorvane", "Setup", "Profile"}));
    EXPECT_FALSE(doc.KeyExists({"Software", "Missing"}));
    EXPECT_FALSE(doc.KeyExists({"Software", "Empty"}));
}

// The store has no section for S or S\A themselves; they exist only as parts of longer paths.
// Deleting must still find them.
TEST_F(Registry, DeleteKeyTakesItsSubkeysAndKeepsItsParent) {
    WriteStore(kHead + "[HKEY_CURRENT_USER\\S\\A\\B]\n\"V\"=dword:00000001\n\n[HKEY_CURRENT_USER\\S\\C]\n\n");
    TRegistry r;
    EXPECT_TRUE(r.DeleteKey("\\s\\a"));
    EXPECT_FALSE(r.DeleteKey("\\S\\A"));
    // The root itself cannot be deleted.
    EXPECT_FALSE(r.DeleteKey("\\"));
    EXPECT_EQ(StoreBytes(), kHead + "[HKEY_CURRENT_USER\\S\\C]\n\n");
    EXPECT_TRUE(r.DeleteKey("\\S\\C"));
    // S\C was the last key that mentioned S, so S has to be written to the file in its own right
    // or it would vanish with its subkey.
    EXPECT_TRUE(StoreDocument().KeyExists({"S"}));
}

TEST_F(Registry, WritesKeepTypeNameCaseAndTheOtherLines) {
    WriteStore(kHead + "; the user's note\n[HKEY_CURRENT_USER\\P]\n\"RANGE\"=\"text\"\n\"Other\"=hex:01\n\n");
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\P", false));
    // The value is found as "RANGE" and keeps that spelling and its place in the section, while
    // its type changes from text to dword. -1 is stored as ffffffff.
    r.WriteInteger("Range", -1);
    r.WriteBool("Rounded", true);
    r.WriteString("StartUp settings", "NAME é");
    // New values go after the existing ones, before the blank line that ends the section. The
    // comparison runs while r still has the key open, so writes cannot wait for a close.
    EXPECT_EQ(StoreBytes(),
              kHead + "; the user's note\n[HKEY_CURRENT_USER\\P]\n\"RANGE\"=dword:ffffffff\n"
                      "\"Other\"=hex:01\n\"Rounded\"=dword:00000001\n\"StartUp settings\"=\"NAME é\"\n\n");
    // A lone FF byte is not valid UTF-8, and a line break in a name is refused too. Both fail as
    // ordinary write errors.
    EXPECT_EQ(ErrorOf([&] { r.WriteString("Bad", "\xFF"); }), "Failed to set data for 'Bad'");
    EXPECT_EQ(ErrorOf([&] { r.WriteInteger("Line\nbreak", 1); }), "Failed to set data for 'Line\nbreak'");

    // A key that another program deleted since it was opened takes no more values.
    TRegistry other;
    // r still has P open here. Its next write must raise instead of quietly creating the key
    // again.
    other.DeleteKey("\\P");
    EXPECT_EQ(ErrorOf([&] { r.WriteInteger("Range", 2); }), "Failed to set data for 'Range'");
    EXPECT_FALSE(r.ValueExists("Range"));
    EXPECT_FALSE(StoreDocument().KeyExists({"P"}));
}

// Uses characters that have a meaning in the file format, such as brackets, quotes, = and @, as
// key name, value name and text. The file is then parsed afresh to see that they survive.
TEST_F(Registry, NamesTheNameBoxCanProduceComeBackFromTheFile) {
    const char* names[] = {" A ", "A]", "[A", "\"Q\"", "A=B", "@", ";X", "-", "ÉTÉ Ü", "A\\B", "TAB\tX"};
    for (const char* name : names) {
        TRegistry r;
        ASSERT_TRUE(r.OpenKey(String("\\Software\\Setup\\") + name, true)) << name;
        r.WriteInteger("Range", 4);
        r.WriteString(name, name);
    }
    Document doc = StoreDocument();
    for (String name : names) {
        std::vector<String> path = {"Software", "Setup"};
        // Adds the parts of the name to path. "A\B" becomes two levels, A and B, but as a value
        // name it stays whole.
        regfile::SplitKeyPath(name, path);
        const regfile::RegValue* v = doc.FindValue(path, name);
        // Must be an ASSERT, because the next line dereferences v.
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(regfile::RegDataToText(v->data), name);
        ASSERT_NE(doc.FindValue(path, "Range"), nullptr) << name;
    }
    // The names come back sorted, not in the order of creation. "A" is listed because "A\B"
    // created it as a parent.
    EXPECT_EQ(
        doc.SubkeyNames({"Software", "Setup"}),
        (std::vector<String>{" A ", "\"Q\"", "-", ";X", "@", "A", "A=B", "A]", "TAB\tX", "[A", "ÉTÉ Ü"}));
    EXPECT_EQ(doc.SubkeyNames({"Software", "Setup", "A"}), std::vector<String>{"B"});
}

TEST_F(Registry, AFileThatCannotBeReadIsLeftAsItIs) {
    const std::string bytes = kHead + "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup]\n"
                                      "\"StartUp settings\"=\"A\"\n"
                                      "\"Range\"=dword:xyz\n";
    WriteStore(bytes);
    // Capturing starts before the registry object exists and ends after it is gone, so messages
    // from its whole life are counted.
    testing::internal::CaptureStderr();
    {
        TRegistry r;
        EXPECT_FALSE(r.OpenKey("\\Software\\Tarveno\\Quorvane\\Setup", true));
        EXPECT_FALSE(r.OpenKey("\\Other", true));
        EXPECT_FALSE(r.KeyExists("\\Software"));
        EXPECT_FALSE(r.DeleteKey("\\Software"));
        EXPECT_EQ(ErrorOf([&] { r.WriteInteger("Range", 1); }), "Failed to set data for 'Range'");
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(StoreBytes(), bytes);
    EXPECT_NE(said.find(file_ + ":5:"), std::string::npos) << said;
    // Five operations fail above, but the user is told only once.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // Mended by the user, the file is used again.
    WriteStore(kHead);
    TRegistry r;
    EXPECT_TRUE(r.OpenKey("\\Software", true));
}

TEST_F(Registry, FolderAndFileAreTheUsersOnly) {
    // With a mask of 0 the modes come from the registry code alone; a strict mask in the
    // environment could hide modes that are too open. The mask belongs to the whole process, so it
    // is put back before the first ASSERT can leave the test.
    mode_t saved = umask(0);
    {
        TRegistry r;
        r.OpenKey("\\Software", true);
    }
    umask(saved);
    struct stat folder {
    }, file{};
    ASSERT_EQ(stat(folder_.c_str(), &folder), 0);
    ASSERT_EQ(stat(file_.c_str(), &file), 0);
    // The mask 0777 drops the file type bits that st_mode also carries.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(StoreBytes(), kHead + "[HKEY_CURRENT_USER\\Software]\n\n");
}

// Does not use StoreTest, whose constructor sets a file name of its own; here the default place is
// under test.
TEST(RegistryPlace, ConfigHomeWhenAbsoluteElseDotConfig) {
    struct Case {
        const char* xdg; // nullptr: unset
        const char* expected;
    } cases[] = {
        {"/cfg", "/cfg/quorvane/HKEY_CURRENT_USER.reg"},
        {nullptr, "/home/u/.config/quorvane/HKEY_CURRENT_USER.reg"},
        {"", "/home/u/.config/quorvane/HKEY_CURRENT_USER.reg"},
        {"relative/cfg", "/home/u/.config/quorvane/HKEY_CURRENT_USER.reg"},
    };
    Env env;
    env.Set("HOME", "/home/u");
    for (const Case& c : cases) {
        env.Set("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(RegistryFileName(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}
