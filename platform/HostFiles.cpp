#include "platform/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

// The text of a symbolic link, however long; false when it cannot be read.
bool ReadLink(const std::string& link, std::string& target) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The path of the file with this device and inode in a mappings listing of the proc file system:
// "start-end perms offset major:minor inode   path", where the path shows a line feed as "\012".
std::string MappedPath(const std::string& maps, dev_t device, ino_t inode) {
    std::ifstream in(maps);
    std::string line;
    while (std::getline(in, line)) {
        unsigned major = 0, minor = 0;
        unsigned long long number = 0;
        int pathAt = 0;
        if (std::sscanf(line.c_str(), "%*s %*s %*s %x:%x %llu %n", &major, &minor, &number, &pathAt) < 3 ||
            pathAt == 0)
            continue;
        if (makedev(major, minor) != device || number != inode) continue;
        std::string path = line.substr(static_cast<std::size_t>(pathAt));
        if (path.empty() || path[0] != '/') continue;
        for (std::size_t at; (at = path.find("\\012")) != std::string::npos;) path.replace(at, 4, "\n");
        return path;
    }
    return std::string();
}

std::string& ProcSelf() {
    static std::string folder = "/proc/self";
    return folder;
}

} // namespace

int OpenHostPath(const std::string& path, int flags, unsigned mode) {
    flags |= O_CLOEXEC;
    if (path.size() < PATH_MAX) return ::open(path.c_str(), flags, mode);

    // Folder by folder, in pieces the system takes: each piece a run of whole names below PATH_MAX bytes.
    std::vector<std::string> names;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) names.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    if (names.empty() || path.back() == '/') names.push_back(".");
    Descriptor folder(path[0] == '/' ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD);
    if (path[0] == '/' && folder.Get() < 0) return -1;
    std::string piece;
    auto descend = [&] {
        const int next = ::openat(folder.Get(), piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        folder.Reset(next);
        piece.clear();
        return next >= 0;
    };
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        // A name too long for any piece goes alone, and the system says why it cannot be opened.
        if (!piece.empty() && piece.size() + 1 + names[i].size() >= PATH_MAX && !descend()) return -1;
        piece += (piece.empty() ? "" : "/") + names[i];
    }
    if (!piece.empty() && !descend()) return -1;
    return ::openat(folder.Get(), names.back().c_str(), flags, mode);
}

std::string ExecutablePathFrom(const std::string& procSelf) {
    const std::string link = procSelf + "/exe";
    std::string path;
    if (ReadLink(link, path) && !path.empty() && path[0] == '/') return path;
    // The link still leads to the file when its text cannot be given (too long): find the file's mapping.
    struct stat file {};
    if (::stat(link.c_str(), &file) != 0) return std::string();
    return MappedPath(procSelf + "/maps", file.st_dev, file.st_ino);
}

std::string SetProcSelfFolder(std::string folder) {
    std::swap(ProcSelf(), folder);
    return folder;
}

const std::string& ProcSelfFolder() { return ProcSelf(); }
