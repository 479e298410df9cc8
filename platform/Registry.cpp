/*
 * Emulates a registry in one text file per user. Each query goes through ReadStore, which reads
 * the file again but parses it only when its bytes differ from the cached ones. Changes go through
 * ChangeStore, which takes a lock, reads, edits the document, writes a temporary file and renames
 * it over the store. Readers take no lock: the rename shows them either the old file or the new
 * one, whole. A TRegistry holds only the path of its open key, so the key may vanish between calls
 * and is looked up again each time.
 */
#include "platform/Registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegistryFile.h"

using regfile::Document;
using regfile::RegValue;

namespace {

String& FileOverride() {
    static String path;
    return path;
}

std::function<void(const char*)>& StopHook() {
    static std::function<void(const char*)> hook;
    return hook;
}

void Stop(const char* point) {
    if (StopHook()) StopHook()(point);
}

String FolderOf(const String& file) {
    std::size_t slash = file.rfind('/');
    // "a.reg" gives ".", "/a.reg" gives "/" and "/x/a.reg" gives "/x".
    return slash == String::npos ? String(".") : slash == 0 ? String("/") : file.substr(0, slash);
}

// Makes the folder and every missing one above it, each with mode 0700.
bool MakeFolders(const String& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (errno != ENOENT) return false;
    String parent = FolderOf(folder);
    // "/" and "." are their own parents, which ends the recursion.
    if (parent != folder && !MakeFolders(parent)) return false;
    // EEXIST counts as success because another process may have made the folder since the stat.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Owns one descriptor and closes it on every way out; -1 means none. Copying is forbidden because
// two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Gives up ownership, so the caller can close the descriptor itself and check the result
    // without a second close in the destructor.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Missing is kept apart from Failed because a store that does not exist yet is no fault: ReadStore
// goes on with empty bytes.
enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWhole(const String& file, std::string& bytes, int& error) {
    bytes.clear();
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    error = errno;
    if (fd.get() < 0) return error == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        return ReadResult::Failed;
    }
    // The size is only a hint for the allocation; the loop below reads until the end of the file,
    // whatever its length by then.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return ReadResult::Failed;
        }
        if (n == 0) return ReadResult::Ok;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, otherwise the loop could run forever.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One line on standard error per fault, not one per operation.
void Report(const String& line) {
    static std::set<String> said;
    if (said.insert(line).second) std::fprintf(stderr, "quorvane: %s\n", line.c_str());
}

// The last file read and its document: a file whose bytes are the same as last time is not parsed again.
struct Cache {
    String file;
    bool valid = false;
    std::string bytes;
    Document doc;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Reads the store afresh: its document, or nullptr when it cannot be read or parsed.
Document* ReadStore(const String& file) {
    Cache& cache = TheCache();
    std::string bytes;
    int readError = 0;
    if (ReadWhole(file, bytes, readError) == ReadResult::Failed) {
        Report("cannot read " + file + ": " + std::strerror(readError) + "; its settings are not used");
        return nullptr;
    }
    if (cache.valid && cache.file == file && cache.bytes == bytes) return &cache.doc;
    // Parsing overwrites the cached document, so the cache is marked invalid first. After a failed
    // parse the old bytes must not vouch for it.
    cache.valid = false;
    regfile::ParseError error;
    if (!cache.doc.Parse(bytes, error)) {
        Report(file + ":" + std::to_string(error.line) + ": line cannot be read (" + error.reason +
               "); the file is left as it is and its settings are not used");
        return nullptr;
    }
    cache.file = file;
    cache.bytes = std::move(bytes);
    cache.valid = true;
    return &cache.doc;
}

// A change to the store: read, changed, written and renamed into place under the lock. The change
// returns whether it changed anything (nothing is written otherwise) and may refuse by setting ok false.
bool ChangeStore(const std::function<bool(Document&, bool& ok)>& change) {
    String file = RegistryFileName();
    String folder = FolderOf(file);
    if (!MakeFolders(folder)) return false;
    // The lock is on a file of its own because the rename replaces the store: a lock on the store
    // itself would stay with the old file, and a second writer could lock the new one. Closing the
    // descriptor on return releases it.
    Fd lock(::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0) return false;
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR) return false;
    Stop("locked");

    // Read only once the lock is held, so the change builds on what the previous writer left and
    // does not undo it.
    Document* doc = ReadStore(file);
    if (!doc) return false;
    Stop("read");
    Cache& cache = TheCache();
    bool ok = true;
    bool changed = change(*doc, ok);
    if (!ok) return false;
    if (!changed) return true;
    // From here the cached document is ahead of the file until the rename has been made.
    cache.valid = false;
    std::string text = doc->Serialize();

    // The temporary file lies in the store's own folder because rename cannot cross file systems.
    // mkostemp replaces the X's in temp with the name it chose, so Cleanup must copy temp after
    // that call.
    String temp = file + ".XXXXXX";
    Fd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.get() < 0) return false;
    struct Cleanup {
        String path;
        bool active = true;
        ~Cleanup() {
            if (active) ::unlink(path.c_str());
        }
    } cleanup{temp};
    Stop("temp-created");
    // Written in two halves only so that the stop hook can run while the file is incomplete.
    std::size_t half = text.size() / 2;
    if (::fchmod(out.get(), 0600) != 0 || !WriteAll(out.get(), text.data(), half)) return false;
    Stop("temp-half-written");
    if (!WriteAll(out.get(), text.data() + half, text.size() - half)) return false;
    Stop("temp-written");
    // The data must reach the disk before the rename; otherwise a crash could leave the store's
    // name on an incomplete file.
    if (::fsync(out.get()) != 0) return false;
    Stop("temp-synced");
    if (::close(out.release()) != 0) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) return false;
    // The temporary name no longer exists after the rename, so there is nothing left to unlink.
    cleanup.active = false;
    Stop("renamed");
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Makes the rename itself durable. Its result is not checked, as the new store is already in
    // place.
    if (dir.get() >= 0) ::fsync(dir.get());
    Stop("folder-synced");
    cache.file = file;
    // The cache takes the text just written, so the next read finds equal bytes and skips parsing.
    cache.bytes = std::move(text);
    cache.valid = true;
    return true;
}

[[noreturn]] void Fail(const char* format, const String& name) {
    String message = format;
    // The format must contain "%s", or replace throws std::out_of_range instead. The name is
    // inserted as plain text, so percent signs in it do no harm.
    message.replace(message.find("%s"), 2, name);
    throw ERegistryException(message);
}

} // namespace

String RegistryFileName() {
    if (!FileOverride().empty()) return FileOverride();
    String base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, since it would depend on the working folder. An unset
    // or empty HOME falls back to the password database. With HOME "/home/u" the store is
    // "/home/u/.config/quorvane/HKEY_CURRENT_USER.reg".
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : nullptr;
        }
        base = String(home ? home : "") + "/.config";
    }
    return base + "/quorvane/HKEY_CURRENT_USER.reg";
}

void SetRegistryFileName(const String& path) { FileOverride() = path; }

void SetRegistryStopHook(std::function<void(const char*)> hook) { StopHook() = std::move(hook); }

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() { CloseKey(); }

String TRegistry::CurrentPath() const {
    String path;
    for (const String& n : current_) path += (path.empty() ? "" : "\\") + n;
    return path;
}

// A leading backslash starts from the root; any other key is taken below the open key, or from the
// root when none is open. With "A\B" open, "C" means A, B, C and "\C" means C alone.
bool TRegistry::Resolve(const String& key, std::vector<String>& path) const {
    bool relative = key.empty() || key[0] != '\\';
    path = relative && open_ ? current_ : std::vector<String>{};
    return regfile::SplitKeyPath(relative ? key : key.substr(1), path);
}

bool TRegistry::OpenKey(const String& key, bool canCreate) {
    std::vector<String> path;
    if (!Resolve(key, path)) return false;
    Document* doc = ReadStore(RegistryFileName());
    if (!doc) return false;
    if (!doc->KeyExists(path)) {
        if (!canCreate) return false;
        for (const String& n : path)
            if (!regfile::WritableName(n)) return false;
        // Also true when CreateKey changes nothing, for example because another process made the
        // key after the check above.
        bool made = ChangeStore([&](Document& d, bool&) { return d.CreateKey(path); });
        if (!made) return false;
    }
    // Assigned only after everything succeeded, so a failed OpenKey leaves the earlier key open.
    current_ = std::move(path);
    open_ = true;
    return true;
}

void TRegistry::CloseKey() {
    open_ = false;
    current_.clear();
}

bool TRegistry::KeyExists(const String& key) {
    std::vector<String> path;
    if (!Resolve(key, path)) return false;
    Document* doc = ReadStore(RegistryFileName());
    return doc && doc->KeyExists(path);
}

bool TRegistry::ValueExists(const String& name) {
    if (!open_) return false;
    Document* doc = ReadStore(RegistryFileName());
    return doc && doc->FindValue(current_, name);
}

bool TRegistry::DeleteKey(const String& key) {
    std::vector<String> path;
    // An empty path is the root, which cannot be deleted.
    if (!Resolve(key, path) || path.empty()) return false;
    Document* doc = ReadStore(RegistryFileName());
    if (!doc || !doc->KeyExists(path)) return false;
    bool deleted = false;
    bool ok = ChangeStore([&](Document& d, bool&) { return deleted = d.DeleteKey(path); });
    // ChangeStore also returns true when nothing changed, so deleted is needed to tell whether
    // this call removed the key.
    return ok && deleted;
}

void TRegistry::GetKeyNames(TStrings& strings) {
    // Cleared before the checks, so the caller never keeps names from an earlier call.
    strings.Clear();
    if (!open_) return;
    Document* doc = ReadStore(RegistryFileName());
    if (!doc || !doc->KeyExists(current_)) return;
    for (const String& name : doc->SubkeyNames(current_)) strings.Add(name);
}

String TRegistry::ReadString(const String& name) {
    if (!open_) return String();
    Document* doc = ReadStore(RegistryFileName());
    const RegValue* v = doc ? doc->FindValue(current_, name) : nullptr;
    if (!v) return String();
    if (v->type != regfile::kRegSz && v->type != regfile::kRegExpandSz)
        Fail("Invalid data type for '%s'", name);
    return regfile::RegDataToText(v->data);
}

// Unlike ReadString, which returns an empty text, this throws when no key is open, the store
// cannot be read or the value is absent.
int TRegistry::ReadInteger(const String& name) {
    Document* doc = open_ ? ReadStore(RegistryFileName()) : nullptr;
    const RegValue* v = doc ? doc->FindValue(current_, name) : nullptr;
    if (!v || regfile::NarrowSize(*v) > 4) Fail("Failed to get data for '%s'", name);
    if (v->type != regfile::kRegDword) Fail("Invalid data type for '%s'", name);
    std::uint32_t n = 0;
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + 0x100 = 300. Four bytes FF give -1
    // after the cast.
    for (std::size_t k = 0; k < v->data.size(); ++k) n |= static_cast<std::uint32_t>(v->data[k]) << (8 * k);
    return static_cast<int>(n);
}

void TRegistry::WriteValue(const String& name, std::uint32_t type, std::vector<std::uint8_t> data) {
    if (!open_ || !regfile::WritableName(name)) Fail("Failed to set data for '%s'", name);
    RegValue value{name, type, std::move(data)};
    // A value that already holds these data needs no write.
    Document* doc = ReadStore(RegistryFileName());
    // This look is made without the lock and only saves work; ChangeStore reads the store again
    // before it decides anything.
    if (doc && doc->KeyExists(current_)) {
        const RegValue* old = doc->FindValue(current_, name);
        if (old && old->type == type && old->data == value.data) return;
    }
    bool ok = ChangeStore([&](Document& d, bool& keyThere) {
        if (!d.KeyExists(current_)) {
            // Clearing this flag makes ChangeStore return false without writing, so the caller
            // gets an exception and the deleted key is not brought back.
            keyThere = false; // the key went away since it was opened
            return false;
        }
        return d.SetValue(current_, value);
    });
    if (!ok) Fail("Failed to set data for '%s'", name);
}

void TRegistry::WriteInteger(const String& name, int value) {
    // The unsigned form makes the shifts well defined for negative numbers. 300 is stored as 2C 01
    // 00 00, the order ReadInteger expects.
    auto n = static_cast<std::uint32_t>(value);
    WriteValue(name, regfile::kRegDword,
               {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)});
}

void TRegistry::WriteString(const String& name, const String& value) {
    std::vector<std::uint8_t> data;
    if (!regfile::TextToRegData(value, data)) Fail("Failed to set data for '%s'", name);
    WriteValue(name, regfile::kRegSz, std::move(data));
}
