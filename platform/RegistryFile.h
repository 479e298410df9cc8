// The registry's store file: the text format of registry exports ("Windows Registry Editor Version 5.00"),
// read and written exactly, and the keys and values it holds. Plain C++: no files, no Qt.
//
// Reading: UTF-8 with or without a byte-order mark, or UTF-16LE with its mark; CR LF or LF line ends
// (carriage returns at the end of a line are taken as part of its end).
// After the header line come key sections, "[HKEY_CURRENT_USER\Software\...]", each followed by its
// values:
//   "name"="text"         REG_SZ; \\ and \" are the only escapes, in names as in texts
//   "name"=dword:0000001e REG_DWORD, one to eight hexadecimal digits
//   "name"=hex:01,02      REG_BINARY
//   "name"=hex(N):...     any other type N (hexadecimal); hex(2) is the expandable string
//   @=...                 the key's unnamed value
// Hexadecimal data may go on over lines that end in a backslash. Sections of other roots and deletion
// sections ("[-...]") are kept as they stand, as are comments, blank lines, value deletions ("name"=-)
// and any other line that is not a value, all in their order. A key named in a section exists with
// every key above it. A later section or value of the same name (letter case aside) adds to or replaces
// the earlier one, as an import would.
//
// A file is refused, with the number of the line at fault, when its header is not the one above, its
// text is not valid in its encoding or holds a zero character, a section line has no closing bracket or
// a key path with an empty name, a value stands before the first section, or a value line of ours does
// not read as one of the forms above.
//
// Writing gives UTF-8 with LF ends. Lines that were read and not changed come out as they went in; a
// changed value is written in the forms above, a text that the quoted form cannot hold (line breaks,
// zero characters inside, no single zero at its end) as hex(1), and hexadecimal data is wrapped as
// export files wrap it, at 80 columns with a trailing backslash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SysUtils.h"

namespace regfile {

constexpr std::uint32_t kRegNone = 0, kRegSz = 1, kRegExpandSz = 2, kRegBinary = 3, kRegDword = 4,
                        kRegMultiSz = 7;

// The registry matches names without regard to letter case, by their upper-case form.
String FoldName(const String& name);
// Appends the names of a key path (backslashes between them) to names. One backslash at the end is
// ignored; false when a name in it is empty.
bool SplitKeyPath(std::string_view path, std::vector<String>& names);
// A name the file can hold: UTF-8 without zero characters or line breaks.
bool WritableName(const String& name);

// A value: its type and its data as the registry holds them (texts as UTF-16LE, zeros included).
struct RegValue {
    String name; // "" for the key's unnamed value
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;
    bool operator==(const RegValue&) const = default;
};

// A text as REG_SZ data: UTF-16LE with one zero character at its end. False when text is not UTF-8.
bool TextToRegData(const String& text, std::vector<std::uint8_t>& data);
// REG_SZ or expandable-string data as text, cut at its first zero character; unpaired halves of
// characters read as U+FFFD, an odd last byte is left out.
String RegDataToText(const std::vector<std::uint8_t>& data);
// How many bytes the data takes for a program that reads texts in its own 8-bit code (ours is UTF-8):
// string types are counted converted, every other type as it is.
std::size_t NarrowSize(const RegValue& value);

struct Entry {
    bool isValue = false;
    RegValue value;
    String folded; // the value's folded name
    String raw;    // the lines as read, each ended by a line feed; empty for a value changed here
};

struct Section {
    String header;              // the section line as read; empty for a key made here
    bool ours = false;          // a key of HKEY_CURRENT_USER; other sections are only kept
    std::vector<String> names;  // the key's path below the root, name by name (empty: the root itself)
    String folded;              // the path folded, names joined by backslashes
    std::vector<Entry> entries; // values and the other lines, in order
    // The section as it stands in the file, kept while it is unchanged so a rewrite only copies it.
    bool textValid = false;
    std::string text;
};

struct ParseError {
    int line = 0;
    String reason;
};

class Document {
public:
    // Reads a store file's bytes. An empty file is an empty registry. False, with the line at fault,
    // when the file cannot be read as a whole.
    bool Parse(std::string_view bytes, ParseError& error);
    std::string Serialize() const;

    // Keys by their names below the root; an empty path is the root, which always exists.
    bool KeyExists(const std::vector<String>& path) const;
    // Creates every missing key of the path; true when something was created.
    bool CreateKey(const std::vector<String>& path);
    // Removes the key with its values and every key below it; the key above it stays. False when
    // there is no such key or the path is the root.
    bool DeleteKey(const std::vector<String>& path);
    // Names of the direct subkeys, as created, in the registry's order (by their folded names).
    std::vector<String> SubkeyNames(const std::vector<String>& path) const;

    // nullptr when the key or the value is not there.
    const RegValue* FindValue(const std::vector<String>& path, const String& name) const;
    // Writes a value into an existing key, replacing one of that name (which keeps its name's case);
    // true when the file changed. The key must exist.
    bool SetValue(const std::vector<String>& path, const RegValue& value);

    const std::vector<Section>& Sections() const { return sections_; }

private:
    int FindSection(const String& folded) const;
    // The index at which a new key section below the folded path goes: after that key's last
    // section or descendant, at the end when there is none.
    std::size_t InsertionPoint(const String& folded) const;
    Section& MaterializeKey(const std::vector<String>& path);

    std::vector<String> preamble_{""};
    std::vector<Section> sections_;
};

// Joins folded names into a folded path.
String FoldPath(const std::vector<String>& names);

} // namespace regfile
