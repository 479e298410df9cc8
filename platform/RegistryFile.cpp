/*
 * Turns the text of a registry export into an editable list of sections, answers lookups of keys
 * and values under HKEY_CURRENT_USER, and turns the result back into text. Parse decodes the
 * bytes, splits them into lines and gives each key under that root one section, while sections of
 * other roots and lines it does not interpret are carried along as text. Lookups compare folded
 * names and folded paths, so both sides must come from FoldName and FoldPath. A change to a
 * section drops its saved text, and Serialize then rebuilds it from its entries; an untouched
 * section is copied out whole. A key can exist without a section, merely as the parent of a deeper
 * one.
 */
#include "platform/RegistryFile.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <unordered_map>

namespace regfile {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";
constexpr std::size_t kWrapColumn = 80;

// ---- UTF-8 and UTF-16 -------------------------------------------------------------------------------

// Decodes one character at i; false for bytes that are not valid UTF-8 (overlong forms and surrogates
// included).
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& out) {
    // Plain char may be signed, so bytes from 0x80 up must be made unsigned before the range
    // comparisons below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    int extra;
    char32_t c;
    if (b < 0x80) {
        out = b;
        ++i;
        return true;
    } else if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        c = b & 0x07;
    } else {
        return false;
    }
    // The last continuation byte sits at i + extra and must lie inside s, so a sequence cut off by
    // the end is refused. On failure i stays where it was, which lets FoldName step over a single
    // bad byte.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        unsigned char t = byte(i + k);
        if ((t & 0xC0) != 0x80) return false;
        c = (c << 6) | (t & 0x3F);
    }
    // The smallest character that needs each number of continuation bytes. E0 80 AF, for example,
    // decodes to 0x2F, which is below 0x800, and is refused as overlong; the same check stops
    // values past 0x10FFFF, which an F4 lead can still reach.
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out = c;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

void EncodeUtf8(char32_t c, String& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 code units of data, little-endian; an odd last byte is left out.
std::u16string Units(const std::vector<std::uint8_t>& data) {
    std::u16string units;
    units.reserve(data.size() / 2);
    // The bound k + 1 keeps the read of the high byte inside the data when the size is odd.
    for (std::size_t k = 0; k + 1 < data.size(); k += 2)
        units.push_back(static_cast<char16_t>(data[k] | (data[k + 1] << 8)));
    return units;
}

// Decodes UTF-16 units; unpaired surrogates become U+FFFD, or make it fail when strict.
bool Utf16ToUtf8(std::u16string_view units, String& out, bool strict) {
    // Text is appended to out, which is not cleared first, and a strict failure leaves the part
    // already decoded in it.
    for (std::size_t k = 0; k < units.size(); ++k) {
        char32_t c = units[k];
        if (c >= 0xD800 && c <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
            units[k + 1] <= 0xDFFF) {
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The extra step of k skips the low half just used.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[k + 1] - 0xDC00);
            ++k;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (strict) return false;
            c = 0xFFFD;
        }
        EncodeUtf8(c, out);
    }
    return true;
}

void PushUnit(std::vector<std::uint8_t>& data, char16_t u) {
    data.push_back(static_cast<std::uint8_t>(u & 0xFF));
    data.push_back(static_cast<std::uint8_t>(u >> 8));
}

// ---- names ------------------------------------------------------------------------------------------

locale_t UnicodeLocale() {
    // Made once and kept for the life of the process. Having a locale object of its own keeps name
    // folding independent of whatever locale the program has set; when neither spelling is
    // installed the result is null, which UpperOf must handle.
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        return l;
    }();
    return loc;
}

char32_t UpperOf(char32_t c) {
    // ASCII is folded without the locale, so these letters match even where no UTF-8 locale
    // exists. Other characters are then left as they are and match only in the same case.
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    locale_t loc = UnicodeLocale();
    if (!loc) return c;
    wint_t u = towupper_l(static_cast<wint_t>(c), loc);
    return static_cast<char32_t>(u);
}

// Only the backslash and the quote have an escape here, the same two that ParseQuoted takes back.
// Line breaks have none, so names and texts holding them must be kept away from the quoted form.
String Escape(const String& s) {
    String out;
    out.reserve(s.size() + 2);
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

// ---- reading ----------------------------------------------------------------------------------------

std::string_view TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
    return s.substr(0, n);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiLower(s[i]) != AsciiLower(prefix[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One to eight hexadecimal digits.
bool ParseHexNumber(std::string_view s, std::uint32_t& out) {
    // Eight digits fill the 32 bits exactly, so the limit keeps the shift from pushing digits out
    // at the top. Out may hold a partial number after a failure.
    if (s.empty() || s.size() > 8) return false;
    out = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0) return false;
        out = (out << 4) | static_cast<std::uint32_t>(d);
    }
    return true;
}

// A quoted name or text at the start of s; s goes on after the closing quote.
bool ParseQuoted(std::string_view& s, String& out) {
    if (s.empty() || s[0] != '"') return false;
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s = s.substr(i + 1);
            return true;
        }
        if (c == '\\') {
            // A backslash before anything but a backslash or a quote is an error rather than a
            // literal, since Escape could not write it back as the same text. s moves on only on
            // success.
            if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return false;
            c = s[++i];
        }
        out += c;
    }
    return false;
}

// Comma-separated bytes of one or two hexadecimal digits; a comma may end the list.
bool ParseHexBytes(std::string_view s, std::vector<std::uint8_t>& out) {
    out.clear();
    s = TrimRight(TrimLeft(s));
    // An empty list is valid and stands for a value without data, which AppendValue writes as
    // nothing after the colon.
    if (s.empty()) return true;
    std::size_t i = 0;
    for (;;) {
        std::size_t comma = s.find(',', i);
        std::string_view token =
            TrimRight(TrimLeft(s.substr(i, comma == std::string_view::npos ? s.npos : comma - i)));
        if (token.empty() && comma == std::string_view::npos && i > 0) return true; // a final comma
        // An empty token that a comma follows is refused, so "1,,2" fails while "0a,ff," gives the
        // two bytes 0A and FF.
        if (token.empty() || token.size() > 2) return false;
        std::uint32_t b;
        if (!ParseHexNumber(token, b)) return false;
        out.push_back(static_cast<std::uint8_t>(b));
        if (comma == std::string_view::npos) return true;
        i = comma + 1;
    }
}

// The results are views into text, which must stay alive and unchanged while they are used. A
// final line end adds no empty line after it, so only an empty text gives an empty list.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line =
            text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
        // Carriage returns at a line's end go with the line end: LF ends could not keep them.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

// The file's text as UTF-8; false with the line at fault when its encoding does not hold.
bool DecodeFile(std::string_view bytes, String& text, ParseError& error) {
    auto lineAt = [](std::string_view s, std::size_t pos) {
        return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(pos), '\n'));
    };
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string units;
        units.reserve(bytes.size() / 2);
        for (std::size_t k = 2; k + 1 < bytes.size(); k += 2)
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[k]) |
                                                  (static_cast<unsigned char>(bytes[k + 1]) << 8)));
        // The units are checked before conversion so that the line of the first bad one can be
        // reported, counting from 1.
        int line = 1;
        for (std::size_t k = 0; k < units.size(); ++k) {
            char16_t u = units[k];
            if (u == u'\n') ++line;
            bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
            if (high && k + 1 < units.size() && units[k + 1] >= 0xDC00 && units[k + 1] <= 0xDFFF) {
                ++k;
                continue;
            }
            if (high || low || u == 0) {
                error = {line, "not valid UTF-16"};
                return false;
            }
        }
        if (bytes.size() % 2 != 0) {
            error = {line, "not valid UTF-16"};
            return false;
        }
        text.clear();
        // Cannot fail here, because the loop above has already refused unpaired surrogates.
        Utf16ToUtf8(units, text, true);
        return true;
    }
    // The byte order mark is dropped before the header line is compared, and Serialize does not
    // write one back.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c;
        std::size_t at = i;
        if (!DecodeUtf8(bytes, i, c) || c == 0) {
            error = {lineAt(bytes, at), c == 0 ? "a zero character" : "not valid UTF-8"};
            return false;
        }
    }
    text.assign(bytes);
    return true;
}

// ---- writing ----------------------------------------------------------------------------------------

// The quoted form holds the data: valid UTF-16 ending in its only zero, no line breaks.
bool QuotedText(const RegValue& v, String& text) {
    if (v.type != kRegSz || v.data.size() < 2 || v.data.size() % 2 != 0) return false;
    std::u16string units = Units(v.data);
    // The terminator must be present because the quoted form implies it: reading the text back
    // through TextToRegData adds exactly one zero. A REG_SZ without it, or with a second zero,
    // goes out as hex so that its bytes survive.
    if (units.back() != 0) return false;
    units.pop_back();
    for (char16_t u : units)
        if (u == 0 || u == u'\r' || u == u'\n') return false;
    text.clear();
    return Utf16ToUtf8(units, text, true);
}

void AppendValue(const RegValue& v, std::string& out) {
    // The key's default value has an empty name and is written as @, the form that Parse reads
    // back into an empty name.
    std::string line = v.name.empty() ? String("@") : "\"" + Escape(v.name) + "\"";
    line += '=';
    String text;
    if (QuotedText(v, text)) {
        out += line + "\"" + Escape(text) + "\"\n";
        return;
    }
    static const char digits[] = "0123456789abcdef";
    // A dword of any length but four cannot be given as eight digits and falls through to the
    // typed hex form. The bytes 01 00 00 00 become dword:00000001, lowest byte first in the data
    // and last in the text.
    if (v.type == kRegDword && v.data.size() == 4) {
        std::uint32_t n =
            v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) | (static_cast<std::uint32_t>(v.data[3]) << 24);
        line += "dword:";
        for (int shift = 28; shift >= 0; shift -= 4) line += digits[(n >> shift) & 0xF];
        out += line + "\n";
        return;
    }
    if (v.type == kRegBinary) {
        line += "hex:";
    } else {
        String type;
        std::uint32_t t = v.type;
        // Builds the type number from its last digit forward. The test stands at the end so that
        // type 0 still yields one digit; 0x1B gives "1b".
        do {
            type.insert(type.begin(), digits[t & 0xF]);
            t >>= 4;
        } while (t);
        line += "hex(" + type + "):";
    }
    std::size_t prefix = line.size();
    for (std::size_t k = 0; k < v.data.size(); ++k) {
        char token[3] = {digits[v.data[k] >> 4], digits[v.data[k] & 0xF], ','};
        // The last byte has no comma after it, so its token is one character shorter.
        std::size_t len = k + 1 < v.data.size() ? 3 : 2;
        // Lines stay within the wrap column, their trailing backslash included.
        if (line.size() > prefix && line.size() + len + 1 > kWrapColumn) {
            out += line + "\\\n";
            line = "  ";
            prefix = line.size();
        }
        line.append(token, len);
    }
    out += line + "\n";
}

// Looks only at entries that are not values, because a value that was set has an empty raw text
// and would otherwise pass as blank.
bool IsBlank(const Entry& e) {
    return !e.isValue &&
           std::all_of(e.raw.begin(), e.raw.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

// True for the key itself and for keys below it; both arguments must be folded. The character
// after the prefix has to be a backslash, so A\B lies within A but AB does not. The empty key is
// the root and holds everything.
bool Within(const String& folded, const String& key) {
    if (key.empty()) return true;
    return folded.size() >= key.size() && folded.compare(0, key.size(), key) == 0 &&
           (folded.size() == key.size() || folded[key.size()] == '\\');
}

} // namespace

// ---- names and data ---------------------------------------------------------------------------------

String FoldName(const String& name) {
    String out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        unsigned char b = static_cast<unsigned char>(name[i]);
        if (b < 0x80) {
            out += static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b);
            ++i;
            continue;
        }
        char32_t c;
        std::size_t at = i;
        if (!DecodeUtf8(name, i, c)) {
            // A byte that is not valid UTF-8 is copied unchanged and folding resumes at the next
            // one, so a malformed name still has a stable form to compare.
            out += name[at];
            i = at + 1;
            continue;
        }
        EncodeUtf8(UpperOf(c), out);
    }
    return out;
}

// Names are appended without clearing the vector, and after a failure it may hold those before the
// empty one. An empty path or a single backslash adds nothing and succeeds, meaning the root; a
// leading backslash before a name fails, so callers must take it off first.
bool SplitKeyPath(std::string_view path, std::vector<String>& names) {
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    if (path.empty()) return true;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('\\', start);
        std::string_view name =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (name.empty()) return false;
        names.emplace_back(name);
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Refuses what the store could not hold: a line break would split the name's line in two, and a
// zero character or bad UTF-8 would make DecodeFile reject the whole file at the next read. An
// empty name passes.
bool WritableName(const String& name) {
    for (std::size_t i = 0; i < name.size();) {
        char32_t c;
        if (!DecodeUtf8(name, i, c) || c == 0 || c == '\r' || c == '\n') return false;
    }
    return true;
}

// Backslash separates the names because SplitKeyPath cannot leave one inside a name, so two
// different paths do not join to the same string. The root folds to the empty string.
String FoldPath(const std::vector<String>& names) {
    String out;
    for (const String& n : names) {
        if (!out.empty()) out += '\\';
        out += FoldName(n);
    }
    return out;
}

bool TextToRegData(const String& text, std::vector<std::uint8_t>& data) {
    data.clear();
    data.reserve(text.size() * 2 + 2);
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        // After a failure data holds a part of the text without its terminator and must not be
        // stored.
        if (!DecodeUtf8(text, i, c)) return false;
        if (c >= 0x10000) {
            // Splits a character above the 16-bit range into two units: for 0x1F600 the remainder
            // is 0xF600, giving D800 + 3D and DC00 + 200.
            PushUnit(data, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            PushUnit(data, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            PushUnit(data, static_cast<char16_t>(c));
        }
    }
    PushUnit(data, 0);
    return true;
}

String RegDataToText(const std::vector<std::uint8_t>& data) {
    std::u16string units = Units(data);
    std::size_t zero = units.find(char16_t(0));
    // Cut before conversion, so whatever follows the first zero does not reach the text.
    if (zero != std::u16string::npos) units.resize(zero);
    String text;
    Utf16ToUtf8(units, text, false);
    return text;
}

// Text types are measured as UTF-8 with their zeros counted, other types by their raw bytes. The
// text abc takes eight stored bytes but measures four, which decides whether it passes a four-byte
// limit.
std::size_t NarrowSize(const RegValue& value) {
    if (value.type != kRegSz && value.type != kRegExpandSz && value.type != kRegMultiSz)
        return value.data.size();
    String narrow;
    Utf16ToUtf8(Units(value.data), narrow, false);
    return narrow.size();
}

// ---- the document -----------------------------------------------------------------------------------

bool Document::Parse(std::string_view bytes, ParseError& error) {
    // An empty input is a valid empty document, and this one empty line then separates the header
    // from the first key. After a failure the document holds only what was read up to that point
    // and must not be serialized.
    preamble_ = {""};
    sections_.clear();
    String text;
    if (!DecodeFile(bytes, text, error)) return false;
    std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty()) return true;
    if (TrimRight(lines[0]) != kHeader) {
        error = {1, "not a registry export"};
        return false;
    }
    preamble_.clear();
    Section* current = nullptr;                    // nullptr: before the first section
    std::unordered_map<String, std::size_t> index; // our keys' sections by folded path
    auto fail = [&](std::size_t at, const char* reason) {
        error = {static_cast<int>(at) + 1, reason};
        return false;
    };
    std::size_t sectionFirst = 0; // the current section's header line
    // A section read as a whole keeps its text: the lines from its header to the next section's.
    auto closeSection = [&](std::size_t end) {
        // A section whose text was invalidated by a merge or a replaced value must not get it back
        // here, since the raw lines would bring the superseded ones with them.
        if (!current || !current->textValid) return;
        // The lines are neighbouring views into the same text, so the span from the first to the
        // last can be copied in one piece. Carriage returns would still stand between them, in
        // which case the lines are joined one by one below with plain line feeds.
        std::string_view region(lines[sectionFirst].data(),
                                static_cast<std::size_t>(lines[end - 1].data() + lines[end - 1].size() -
                                                         lines[sectionFirst].data()));
        current->text.reserve(region.size() + 1);
        if (region.find('\r') == std::string_view::npos) {
            current->text.assign(region);
            current->text += '\n';
            return;
        }
        for (std::size_t k = sectionFirst; k < end; ++k) {
            current->text += lines[k];
            current->text += '\n';
        }
    };
    auto keep = [&](std::string_view line) {
        if (current) {
            Entry e;
            e.raw.assign(line);
            e.raw += '\n';
            current->entries.push_back(std::move(e));
        } else {
            preamble_.emplace_back(line);
        }
    };

    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        std::string_view t = TrimLeft(line);
        if (!t.empty() && t[0] == '[') {
            closeSection(i);
            // The last bracket closes the key, so a name may itself contain one. Only blanks may
            // follow it.
            std::size_t close = t.rfind(']');
            if (close == std::string_view::npos || !TrimLeft(t.substr(close + 1)).empty())
                return fail(i, "a key line without its closing bracket");
            std::string_view inner = t.substr(1, close - 1);
            Section s;
            s.header.assign(line);
            std::size_t slash = inner.find('\\');
            std::string_view root = inner.substr(0, slash);
            // Equal length plus a matching prefix makes this a full comparison without regard to
            // case. A header with another root, or with a minus before this one, stays foreign: it
            // is kept and written back but no lookup sees it.
            if (root.size() == kRoot.size() && StartsWithNoCase(root, kRoot)) {
                s.ours = true;
                if (!SplitKeyPath(slash == std::string_view::npos ? std::string_view()
                                                                  : inner.substr(slash + 1),
                                  s.names))
                    return fail(i, "a key path with an empty name");
                s.folded = FoldPath(s.names);
                // Records the position the section takes in the push below. The index holds
                // positions, not pointers, because the vector moves its elements as it grows.
                auto [same, fresh] = index.emplace(s.folded, sections_.size());
                if (!fresh) {
                    // The same key again: its lines join the first section of it.
                    current = &sections_[same->second];
                    current->textValid = false;
                    current->text.clear();
                    continue;
                }
            }
            s.textValid = true;
            sectionFirst = i;
            sections_.push_back(std::move(s));
            // Taken again after each push, since growth of the vector leaves the former pointer
            // dangling.
            current = &sections_.back();
            continue;
        }
        // Lines under other roots are not interpreted, so a value there that this code cannot read
        // does not fail the whole file.
        if (current && !current->ours) {
            keep(line);
            continue;
        }
        // Blank lines, comments and whatever else does not begin like a value are kept in place as
        // raw text.
        if (t.empty() || (t[0] != '"' && t[0] != '@')) {
            keep(line);
            continue;
        }
        if (!current) return fail(i, "a value before the first key");

        std::size_t first = i;
        std::string_view rest = t;
        Entry e;
        e.isValue = true;
        if (rest[0] == '@') {
            rest.remove_prefix(1);
        } else if (!ParseQuoted(rest, e.value.name)) {
            return fail(i, "a value name that does not read");
        }
        rest = TrimLeft(rest);
        if (rest.empty() || rest[0] != '=') return fail(i, "a value without '='");
        rest = TrimLeft(rest.substr(1));
        if (!rest.empty() && rest[0] == '"') {
            String value;
            if (!ParseQuoted(rest, value) || !TrimLeft(rest).empty())
                return fail(i, "a text value that does not read");
            e.value.type = kRegSz;
            // The result needs no check: DecodeFile has proven the text valid UTF-8, and taking
            // out ASCII backslashes leaves it so.
            TextToRegData(value, e.value.data);
        } else if (TrimRight(rest) == "-") {
            keep(line); // a deletion, as imports know it: kept, it means nothing here
            continue;
        } else if (StartsWithNoCase(rest, "dword:")) {
            std::uint32_t n;
            if (!ParseHexNumber(TrimRight(rest.substr(6)), n))
                return fail(i, "a dword value that does not read");
            e.value.type = kRegDword;
            e.value.data = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                            static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
        } else if (StartsWithNoCase(rest, "hex")) {
            rest.remove_prefix(3);
            e.value.type = kRegBinary;
            if (!rest.empty() && rest[0] == '(') {
                std::size_t close = rest.find(')');
                if (close == std::string_view::npos ||
                    !ParseHexNumber(rest.substr(1, close - 1), e.value.type))
                    return fail(i, "a value type that does not read");
                rest.remove_prefix(close + 1);
            }
            if (rest.empty() || rest[0] != ':') return fail(i, "a hex value without ':'");
            String data(rest.substr(1));
            // Joins continued lines: the trailing backslash goes, and the next line is added
            // without its indent. i advances with them, so the outer loop resumes after the value,
            // while errors in the bytes name its first line.
            while (!TrimRight(data).empty() && TrimRight(data).back() == '\\') {
                data.resize(TrimRight(data).size() - 1);
                if (++i >= lines.size()) return fail(first, "hex data that goes on past the end");
                data += TrimLeft(lines[i]);
            }
            if (!ParseHexBytes(data, e.value.data)) return fail(first, "hex data that does not read");
        } else {
            return fail(i, "a value that does not read");
        }
        // All lines the value spans are kept as written, so its wrapping and spacing survive even
        // when another entry of the section changes.
        for (std::size_t k = first; k <= i; ++k) {
            e.raw += lines[k];
            e.raw += '\n';
        }
        e.folded = FoldName(e.value.name);
        auto same = std::find_if(current->entries.begin(), current->entries.end(),
                                 [&](const Entry& x) { return x.isValue && x.folded == e.folded; });
        if (same != current->entries.end()) {
            // A later value of the same name replaces the earlier one in its place.
            e.value.name = same->value.name;
            *same = std::move(e);
            current->textValid = false;
            current->text.clear();
        } else {
            current->entries.push_back(std::move(e));
        }
    }
    closeSection(lines.size());
    return true;
}

std::string Document::Serialize() const {
    // The size is an estimate that only saves reallocations. Hex output takes three characters a
    // byte plus the line breaks, hence the factor of four.
    std::size_t size = kHeader.size() + 1;
    for (const String& l : preamble_) size += l.size() + 1;
    for (const Section& s : sections_) {
        if (s.textValid) {
            size += s.text.size();
            continue;
        }
        size += s.header.size() + 64;
        for (const Entry& e : s.entries) {
            size += e.raw.empty() ? 64 + e.value.name.size() + 4 * e.value.data.size() : e.raw.size();
        }
    }
    std::string out;
    out.reserve(size);
    out += kHeader;
    out += '\n';
    for (const String& l : preamble_) {
        out += l;
        out += '\n';
    }
    for (const Section& s : sections_) {
        if (s.textValid) {
            out += s.text;
            continue;
        }
        // Sections read from the text keep their header as it was spelled; those made by
        // MaterializeKey have none and get it from their names.
        if (!s.header.empty()) {
            out += s.header;
        } else {
            out += '[';
            out += kRoot;
            for (const String& n : s.names) out += "\\" + n;
            out += ']';
        }
        out += '\n';
        for (const Entry& e : s.entries) {
            // An empty raw text marks a value set since reading, which has to be written from its
            // data. Entries that are not values must therefore always have raw text.
            if (e.raw.empty()) AppendValue(e.value, out);
            else out += e.raw;
        }
    }
    return out;
}

// Finds a key only when it has a section of its own; -1 also covers keys that exist just as
// parents. At most one section can match, since Parse merges repeats and MaterializeKey looks here
// first.
int Document::FindSection(const String& folded) const {
    for (std::size_t k = 0; k < sections_.size(); ++k)
        if (sections_[k].ours && sections_[k].folded == folded) return static_cast<int>(k);
    return -1;
}

// The root always exists. A key also exists when only a deeper one has a section: with A\B\C
// present, both A and A\B are found.
bool Document::KeyExists(const std::vector<String>& path) const {
    if (path.empty()) return true;
    String folded = FoldPath(path);
    return std::any_of(sections_.begin(), sections_.end(),
                       [&](const Section& s) { return s.ours && Within(s.folded, folded); });
}

// The place after the last section at or below the key, so that a new subkey joins its relatives;
// the end of the document when there is none.
std::size_t Document::InsertionPoint(const String& folded) const {
    std::size_t at = sections_.size();
    bool found = false;
    for (std::size_t k = 0; k < sections_.size(); ++k)
        if (sections_[k].ours && Within(sections_[k].folded, folded)) {
            at = k + 1;
            found = true;
        }
    return found ? at : sections_.size();
}

Section& Document::MaterializeKey(const std::vector<String>& path) {
    String folded = FoldPath(path);
    int existing = FindSection(folded);
    if (existing >= 0) return sections_[static_cast<std::size_t>(existing)];
    // A key that stands only as the parent of others gets its section before its first descendant.
    std::size_t at = sections_.size();
    for (std::size_t k = 0; k < sections_.size(); ++k)
        if (sections_[k].ours && Within(sections_[k].folded, folded)) {
            at = k;
            break;
        }
    // No descendant was found, so the section goes after the parent's whole group. A section for
    // the root itself goes to the front.
    if (at == sections_.size()) {
        std::vector<String> parent(path.begin(), path.end() - (path.empty() ? 0 : 1));
        at = path.empty() ? 0 : InsertionPoint(FoldPath(parent));
    }
    Section s;
    s.ours = true;
    s.names = path;
    s.folded = folded;
    Entry blank;
    // Ends the new section with a blank line. SetValue inserts values before it, so it remains
    // last.
    blank.raw = "\n";
    s.entries.push_back(std::move(blank));
    // The reference holds only until sections are next added or removed.
    return *sections_.insert(sections_.begin() + static_cast<long>(at), std::move(s));
}

bool Document::CreateKey(const std::vector<String>& path) {
    bool changed = false;
    std::vector<String> prefix;
    for (const String& name : path) {
        prefix.push_back(name);
        // Each level is checked in turn, so with A\B present, creating A\B\C adds one section and
        // leaves A without one. The result tells whether anything was added.
        if (KeyExists(prefix)) continue;
        MaterializeKey(prefix);
        changed = true;
    }
    return changed;
}

bool Document::DeleteKey(const std::vector<String>& path) {
    if (path.empty()) return false;
    String folded = FoldPath(path);
    std::size_t first = sections_.size();
    for (std::size_t k = 0; k < sections_.size(); ++k)
        if (sections_[k].ours && Within(sections_[k].folded, folded)) {
            // Sections before this index are not removed, so it still marks the same place after
            // the erase.
            first = std::min(first, k);
        }
    if (first == sections_.size()) return false;
    sections_.erase(std::remove_if(sections_.begin(), sections_.end(),
                                   [&](const Section& s) { return s.ours && Within(s.folded, folded); }),
                    sections_.end());
    std::vector<String> parent(path.begin(), path.end() - 1);
    // A parent that existed only through the deleted key would vanish with it. With A\B as the
    // sole section, deleting it leaves A a section of its own in the same place.
    if (!KeyExists(parent)) {
        Section s;
        s.ours = true;
        s.names = parent;
        s.folded = FoldPath(parent);
        Entry blank;
        blank.raw = "\n";
        s.entries.push_back(std::move(blank));
        sections_.insert(sections_.begin() + static_cast<long>(std::min(first, sections_.size())),
                         std::move(s));
    }
    return true;
}

std::vector<String> Document::SubkeyNames(const std::vector<String>& path) const {
    std::vector<std::pair<String, String>> found; // folded, as created
    String folded = FoldPath(path);
    for (const Section& s : sections_) {
        // Sections no deeper than the key have no child name to give; this leaves out the key
        // itself and keeps the index below in range.
        if (!s.ours || s.names.size() <= path.size() || !Within(s.folded, folded)) continue;
        const String& name = s.names[path.size()];
        String key = FoldName(name);
        // Several sections can share a child, as A\B and A\B\C do for A, so each is taken once,
        // with the spelling of the first section found. The list comes out ordered by folded name.
        if (std::none_of(found.begin(), found.end(), [&](const auto& f) { return f.first == key; }))
            found.emplace_back(key, name);
    }
    std::sort(found.begin(), found.end());
    std::vector<String> names;
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

// Null when the value is absent or the key has no section. The pointer leads into the document and
// lasts only until its next change.
const RegValue* Document::FindValue(const std::vector<String>& path, const String& name) const {
    int k = FindSection(FoldPath(path));
    if (k < 0) return nullptr;
    String folded = FoldName(name);
    for (const Entry& e : sections_[static_cast<std::size_t>(k)].entries)
        if (e.isValue && e.folded == folded) return &e.value;
    return nullptr;
}

bool Document::SetValue(const std::vector<String>& path, const RegValue& value) {
    const RegValue* old = FindValue(path, value.name);
    // False means nothing changed, also when the name differs only in case. Type and bytes must
    // both match, so the same bytes under another type count as a change.
    if (old && old->type == value.type && old->data == value.data) return false;
    Section& s = MaterializeKey(path);
    // The saved text has to go before the entries change, or Serialize would write the old lines
    // and lose the new value.
    s.textValid = false;
    s.text.clear();
    String folded = FoldName(value.name);
    for (Entry& e : s.entries)
        if (e.isValue && e.folded == folded) {
            // Copied first because the assignment below overwrites it; the value keeps the
            // spelling it was created with. Clearing raw afterwards makes Serialize write the new
            // data.
            String name = e.value.name;
            e.value = value;
            e.value.name = name;
            e.raw.clear();
            return true;
        }
    Entry e;
    e.isValue = true;
    e.value = value;
    e.folded = folded;
    // After the section's last line that is not blank, so the blank line before the next key stays.
    std::size_t at = s.entries.size();
    while (at > 0 && IsBlank(s.entries[at - 1])) --at;
    s.entries.insert(s.entries.begin() + static_cast<long>(at), std::move(e));
    return true;
}

} // namespace regfile
