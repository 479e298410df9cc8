// A fresh folder under the system's temporary folder, removed with everything in it at the end, and
// environment variables put back as they were.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

// Owns one folder on disk. Copying is deleted because two owners would both remove it.
class TempDir {
public:
    TempDir() {
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "winapi-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // Gives the owner back rights that a test may have removed, as the folder could not be
        // emptied without them. Errors are ignored because a destructor must not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes a file, making its folders; executable when asked.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text,
                                bool executable = false) const {
        // If relative is in fact an absolute path, operator/ drops path_ and uses it alone.
        // LauncherTest relies on this when it passes a full path below Path().
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a caller runs or reads the file.
        std::ofstream(file) << text;
        if (executable)
            std::filesystem::permissions(file, std::filesystem::perms::owner_exec,
                                         std::filesystem::perm_options::add);
        return file;
    }

private:
    std::filesystem::path path_;
};

// The first Set of a name saves its old value, and the destructor puts it back.
class ScopedEnv {
public:
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const std::string& value) {
        Save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }

private:
    void Save(const std::string& name) {
        if (saved_.count(name)) return;
        const char* v = std::getenv(name.c_str());
        // nullopt marks a variable that was not set, so that it is unset again rather than left as
        // an empty one.
        saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};
