/*
 * Converts between numbers and text, capitalises ASCII letters, and tests and cuts file paths.
 * StrToInt picks hexadecimal or decimal from the prefix and sends its failures through
 * NotAnInteger, which throws, so no partial value reaches the caller. The functions keep no state
 * here and need no order of calls.
 */
#include "platform/SysUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/HostFiles.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void NotAnInteger(const String& text) {
    throw EConvertError("'" + text + "' is not a valid integer value");
}

} // namespace

int StrToInt(const String& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i == n) NotAnInteger(text);

    bool hex = false;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hex = true;
        ++i;
    } else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (hex) {
        std::size_t digits = n - i;
        // Eight digits fill 32 bits exactly, so the multiplication below cannot lose any. Leading
        // zeros count too: "$000000001" is refused.
        if (digits == 0 || digits > 8) NotAnInteger(text);
        std::uint32_t value = 0;
        for (; i < n; ++i) {
            int d = HexDigit(text[i]);
            if (d < 0) NotAnInteger(text);
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        // The digits are a bit pattern, not a magnitude: "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(value);
    }

    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n) NotAnInteger(text);
    std::int64_t value = 0;
    for (; i < n; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') NotAnInteger(text);
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        // 2147483648 passes here because "-2147483648" is valid; without the minus sign the check
        // after the loop refuses it.
        if (value > 2147483648LL) NotAnInteger(text);
    }
    if (negative) value = -value;
    if (value > 2147483647LL) NotAnInteger(text);
    return static_cast<int>(value);
}

String UpperCase(const String& text) {
    String upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

String IntToStr(std::int64_t value) { return std::to_string(value); }

bool FileExists(const String& path) {
    // The program's host paths are absolute: it never looks for a file in the working directory.
    if (path.empty() || path[0] != '/') return false;
    // O_PATH needs no read permission on the file itself, so an unreadable file still counts as
    // existing.
    const int fd = OpenHostPath(path, O_PATH);
    if (fd < 0) return false;
    struct stat st {};
    const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return file;
}

String ExtractFilePath(const String& path) {
    // The colon counts as a separator, so "C:x.txt" gives "C:".
    std::size_t slash = path.find_last_of("/\\:");
    if (slash == String::npos) return String();
    return path.substr(0, slash + 1);
}
