// Host paths of any length, and the running executable's path from the proc file system.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/HostFiles.h"
#include "platform/SysUtils.h"

namespace {

namespace fs = std::filesystem;

fs::path NewTempDir() {
    std::string pattern = (fs::temp_directory_path() / "quorvane-files-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Folders nested below a temporary folder until the path is longer than PATH_MAX, made and removed
// through descriptors, since the system refuses the whole path in one piece.
class DeepFolder {
public:
    DeepFolder() : top_(NewTempDir()) {
        path_ = top_.string();
        fds_.push_back(::open(path_.c_str(), O_PATH | O_DIRECTORY));
        for (int i = 0; path_.size() <= PATH_MAX + 500; ++i) {
            const std::string name = std::string(120, 'f') + std::to_string(i);
            EXPECT_EQ(::mkdirat(fds_.back(), name.c_str(), 0700), 0);
            fds_.push_back(::openat(fds_.back(), name.c_str(), O_PATH | O_DIRECTORY));
            names_.push_back(name);
            path_ += "/" + name;
        }
    }
    ~DeepFolder() {
        for (const std::string& file : files_) ::unlinkat(fds_.back(), file.c_str(), 0);
        for (std::size_t i = names_.size(); i-- > 0;) {
            ::close(fds_[i + 1]);
            ::unlinkat(fds_[i], names_[i].c_str(), AT_REMOVEDIR);
        }
        ::close(fds_[0]);
        fs::remove_all(top_);
    }
    const std::string& Path() const { return path_; }
    int Fd() const { return fds_.back(); }

    void Write(const std::string& name, const std::string& bytes, mode_t mode = 0600) {
        const int fd = ::openat(Fd(), name.c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
        files_.push_back(name);
    }

private:
    fs::path top_;
    std::string path_;
    std::vector<int> fds_;
    std::vector<std::string> names_;
    std::vector<std::string> files_;
};

std::string ReadAll(int fd) {
    std::string text;
    char block[4096];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(n));
    return text;
}

TEST(HostFiles, PathsLongerThanTheSystemTakesInOnePiece) {
    DeepFolder deep;
    ASSERT_GT(deep.Path().size(), static_cast<std::size_t>(PATH_MAX));
    deep.Write("Morvelan.mid", "MThd");
    const std::string file = deep.Path() + "/Morvelan.mid";
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(deep.Path())) << "a folder is no file";
    EXPECT_FALSE(FileExists(deep.Path() + "/Gone.mid"));
    EXPECT_FALSE(FileExists(deep.Path() + "//Morvelan.mid/"));

    const int fd = OpenHostPath(deep.Path() + "//./Morvelan.mid", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadAll(fd), "MThd");
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);

    errno = 0;
    EXPECT_EQ(OpenHostPath(deep.Path() + "/" + std::string(300, 'n') + "/x", O_RDONLY), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);
}

TEST(HostFiles, ARelativePathNamesNoFileEvenInTheWorkingDirectory) {
    const fs::path dir = NewTempDir();
    std::ofstream(dir / "Morvelan.mid") << "MThd";
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    EXPECT_FALSE(FileExists("Morvelan.mid"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FileExists((dir / "Morvelan.mid").string()));
    fs::current_path(before);
    fs::remove_all(dir);
}

// A fake process folder: its "exe" link and its "maps" listing.
TEST(ExecutablePath, FromTheProcessFolder) {
    const fs::path dir = NewTempDir();
    const fs::path mapped = dir / "mapped-file";
    std::ofstream(mapped) << "binary";
    struct stat file {};
    ASSERT_EQ(::stat(mapped.c_str(), &file), 0);
    char device[32];
    std::snprintf(device, sizeof device, "%02x:%02x", major(file.st_dev), minor(file.st_dev));
    const std::string longPath = "/games/" + std::string(5000, 'q') + "/quorvane";
    const std::string mapLine = std::string("55d0c1a2b000-55d0c1a2f000 r--p 00000000 ") + device + " " +
                                std::to_string(file.st_ino) + "                   ";

    struct Case {
        const char* name;
        std::string link;     // the text of "exe"; empty: a relative link to the mapped file; "-": no folder
        std::string maps;     // the listing; empty: none
        std::string expected; // what is found
    };
    const std::string deepTarget = "/" + std::string(4000, 'd') + "/quorvane";
    const Case cases[] = {
        {"a plain link", "/usr/lib/quorvane/quorvane", "", "/usr/lib/quorvane/quorvane"},
        {"a link of 4 000 bytes", deepTarget, "", deepTarget},
        {"a link too long to read, its mapping", "",
         "7f00-7f01 r--p 00000000 00:00 0 [vdso]\n" + mapLine + longPath + "\n", longPath},
        {"a name with a line feed", "", mapLine + "/games/new\\012line/quorvane\n",
         "/games/new\nline/quorvane"},
        {"no mapping of that file", "", "55d0-55d1 r--p 00000000 fe:01 1 /usr/bin/other\n", ""},
        {"no process folder", "-", "", ""},
    };
    for (const Case& c : cases) {
        const fs::path proc = dir / "proc";
        if (c.link != "-") fs::create_directories(proc);
        // A relative link to the mapped file stands for the link whose text the system cannot give: its
        // text is no absolute path, yet it leads to the file.
        if (c.link.empty()) fs::create_symlink(fs::relative(mapped, proc), proc / "exe");
        else if (c.link != "-") fs::create_symlink(c.link, proc / "exe");
        if (!c.maps.empty()) std::ofstream(proc / "maps") << c.maps;
        EXPECT_EQ(ExecutablePathFrom(proc.string()), c.expected) << c.name;
        fs::remove_all(proc);
    }
    fs::remove_all(dir);
}

// The probe run from a folder deeper than PATH_MAX: the kernel cannot give its path as a link's text.
TEST(ExecutablePath, OfAProgramInAFolderDeeperThanTheSystemLimit) {
    DeepFolder deep;
    std::ifstream probe(EXE_PATH_PROBE, std::ios::binary);
    deep.Write("probe", std::string(std::istreambuf_iterator<char>(probe), {}), 0700);
    deep.Write("Morvelan.mid", "MThd");

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        if (::fchdir(deep.Fd()) != 0) ::_exit(90);
        ::execl("./probe", "probe", static_cast<char*>(nullptr));
        ::_exit(91);
    }
    ::close(out[1]);
    const std::string printed = ReadAll(out[0]);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(printed, deep.Path() + "/probe\nMusic file found\n");
}

} // namespace
