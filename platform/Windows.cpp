/*
 * Translates Windows command lines, paths and shell calls into their Linux counterparts.
 * ParseWindowsPath turns text into a drive and resolved names, and HostPath maps these to a place
 * under DrivesFolder, matching existing entries through EntryName. WinExec sends each possible
 * program path through both, splits the remaining text with SplitArguments, and turns the
 * launcher's error number into a Windows result with ResultOf. Paths are looked up afresh on each
 * call, so changes to the environment or the folders count at the next one.
 */
#include "platform/Windows.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Launcher.h"
#include "platform/Shell.h"

namespace {

constexpr char kWindowsFolder[] = "C:\\WINDOWS";

constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc",     "galculator",
                                        "qalculate-gtk",    "mate-calc", "xcalc"};

// WinExec's results.
constexpr UINT kStarted = 33;
constexpr UINT kOutOfResources = 0;
constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;
constexpr UINT kBadFormat = 11;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters are folded, so the locale has no influence and accented letters must match
// byte for byte.
bool SameName(const String& a, const String& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool ForbiddenInName(char c) {
    // Without the cast, bytes from 0x80 up, as in UTF-8 names, could be negative and be taken for
    // control characters.
    return static_cast<unsigned char>(c) < 0x20 || std::strchr("<>:\"|?*", c) != nullptr;
}

// An absolute Windows path: drive letter (lower case) and names, "." and ".." resolved.
struct WindowsPath {
    char drive;
    std::vector<String> names;
};

std::optional<WindowsPath> ParseWindowsPath(const String& path) {
    WindowsPath parsed{'c', {}};
    std::size_t i = 0;
    if (path.size() >= 2 && path[1] == ':') {
        const char d = Lower(path[0]);
        if (d < 'a' || d > 'z') return std::nullopt;
        parsed.drive = d;
        i = 2;
    } else if (path.empty() || !IsSeparator(path[0]) || (path.size() > 1 && IsSeparator(path[1]))) {
        return std::nullopt; // relative, or a network path
    }
    while (i < path.size()) {
        std::size_t end = i;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const String name = path.substr(i, end - i);
        i = end + 1;
        // Doubled and trailing separators leave empty names: "C:\a\\b\" gives just a and b.
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!parsed.names.empty()) parsed.names.pop_back();
            continue;
        }
        for (char c : name)
            if (ForbiddenInName(c)) return std::nullopt;
        parsed.names.push_back(name);
    }
    return parsed;
}

bool IsCalculator(const WindowsPath& p) {
    return p.drive == 'c' && p.names.size() == 2 && SameName(p.names[0], "WINDOWS") &&
           SameName(p.names[1], "calc.exe");
}

String DrivesFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return String(data) + "/quorvane/drives";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        // The password database stands in when HOME is unset or not absolute. If that gives no
        // absolute folder either, the empty result makes HostPath empty too.
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return {};
    return String(home) + "/.local/share/quorvane/drives";
}

// The entry of folder that is name without regard to case: name itself when it exists, else the first
// such entry in byte order, else name (the path then names nothing yet).
String EntryName(const String& folder, const String& name) {
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as an existing
    // entry.
    if (lstat((folder + "/" + name).c_str(), &st) == 0) return name;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return name;
    String found;
    while (const dirent* e = readdir(dir)) {
        const String entry = e->d_name;
        // readdir returns entries in no fixed order; keeping the smallest match makes the choice
        // repeatable. With "Help" and "help" present, a search for "HELP" finds "Help".
        if (SameName(entry, name) && (found.empty() || entry < found)) found = entry;
    }
    closedir(dir);
    return found.empty() ? name : found;
}

String HostPath(const WindowsPath& p) {
    String host = DrivesFolder();
    if (host.empty()) return {};
    host += '/';
    host += p.drive;
    // Each name is looked up in the folder matched so far, so the order matters. Once a folder
    // does not exist, opendir fails and the remaining names are kept as written.
    for (const String& name : p.names) host += "/" + EntryName(host, name);
    return host;
}

// The arguments after the program, split as Windows programs split their command line.
std::vector<String> SplitArguments(const String& text) {
    std::vector<String> args;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (true) {
        while (i < n && IsBlank(text[i])) ++i;
        if (i == n) break;
        String arg;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(text[i]))) {
            if (text[i] == '\\') {
                // Backslashes are special only before a quote: each pair then gives one, and an
                // odd one left over makes the quote literal. Three and a quote give one backslash
                // and a quote character; in "C:\dir" the backslash stays as it is.
                std::size_t k = 0;
                while (i < n && text[i] == '\\') ++k, ++i;
                if (i < n && text[i] == '"') {
                    arg.append(k / 2, '\\');
                    if (k % 2 == 1) arg += '"', ++i;
                } else {
                    arg.append(k, '\\');
                }
            } else if (text[i] == '"') {
                // Inside quotes, a doubled quote stands for one quote character and the quoting
                // goes on.
                if (quoted && i + 1 < n && text[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += text[i++];
            }
        }
        // Pushed even when empty, so "" on the command line still arrives as an argument.
        args.push_back(arg);
    }
    return args;
}

// Takes an errno value, with 0 for success. Errors without a case of their own count as a program
// that cannot be run.
UINT ResultOf(int error) {
    switch (error) {
    case 0: return kStarted;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case ENOMEM:
    case EAGAIN: return kOutOfResources;
    default: return kBadFormat;
    }
}

} // namespace

UINT GetWindowsDirectoryA(char* buffer, UINT size) {
    constexpr UINT length = sizeof kWindowsFolder - 1;
    // The length is 10, so a size of 10 has no room for the terminating zero: the answer is then
    // 11 and the buffer stays untouched.
    if (!buffer || size <= length) return length + 1;
    std::memcpy(buffer, kWindowsFolder, sizeof kWindowsFolder);
    return length;
}

char* StrCat(char* dest, const char* source) { return std::strcat(dest, source); }

// Empty both when the text does not parse and when no drives folder can be determined.
String HostPathOfWindowsPath(const String& windowsPath) {
    const auto parsed = ParseWindowsPath(windowsPath);
    return parsed ? HostPath(*parsed) : String();
}

UINT WinExec(const char* cmdLine, UINT) {
    if (!cmdLine) return kFileNotFound;
    const String line = cmdLine;
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;

    // The program ends at its closing quote; an unquoted one at the first blank after which a program
    // is found, as Windows looks for it.
    std::vector<std::size_t> ends;
    if (start < line.size() && line[start] == '"') {
        ++start;
        const std::size_t quote = line.find('"', start);
        ends.push_back(quote == String::npos ? line.size() : quote);
    } else {
        // Only the first blank of a run is recorded, and the whole line comes last. "C:\My
        // Games\a.exe x" is tried as "C:\My", then "C:\My Games\a.exe", and the search stops there
        // if that file is executable.
        for (std::size_t i = start; i < line.size(); ++i)
            if (IsBlank(line[i]) && i > start && !IsBlank(line[i - 1])) ends.push_back(i);
        ends.push_back(line.size());
    }

    ProcessLauncher& launcher = CurrentProcessLauncher();
    for (std::size_t end : ends) {
        auto program = ParseWindowsPath(line.substr(start, end - start));
        if (!program || program->names.empty()) continue;
        String& last = program->names.back();
        // This changes the parsed path itself and must come before the calculator test, so that
        // "C:\WINDOWS\calc" is recognised as well.
        if (last.find('.') == String::npos) last += ".exe";

        if (IsCalculator(*program)) {
            for (const char* name : kCalculators) {
                const String path = launcher.FindProgram(name);
                // The first calculator found settles the result: if it fails to start, its error
                // is returned and the others are not tried.
                if (!path.empty()) return ResultOf(launcher.StartDetached({path}));
            }
            return kFileNotFound;
        }
        const String host = HostPath(*program);
        if (host.empty() || !IsExecutableFile(host)) continue;
        std::vector<String> argv{host};
        // Steps over the closing quote; otherwise SplitArguments would take it as opening a quoted
        // argument.
        const std::size_t rest = end < line.size() && line[end] == '"' ? end + 1 : end;
        for (String& a : SplitArguments(line.substr(rest))) argv.push_back(std::move(a));
        return ResultOf(launcher.StartDetached(argv));
    }
    return kFileNotFound;
}

// The address at which Windows maps a program's own module: a name for it, nothing lies there.
HINSTANCE HInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));

HWND GetDesktopWindow() {
    // A fixed handle: nothing here draws on the desktop window, it only names it.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10010));
}

HINSTANCE ShellExecuteA(HWND, const char* operation, const char* file, const char*, const char*, int) {
    const auto result = [](std::uintptr_t code) { return reinterpret_cast<HINSTANCE>(code); };
    // A null operation counts as "open", and the letter case does not matter.
    if (operation && !SameName(operation, "open")) return result(31);
    if (!file) return result(kFileNotFound);
    CurrentAddressOpener().Open(file);
    // Once Open returns, the answer is 42 whatever became of the address; callers can rely only on
    // its being above 32.
    return result(42);
}
