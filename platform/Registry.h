// The current user's registry, held in one store file of the registry-export text format:
// $XDG_CONFIG_HOME/quorvane/HKEY_CURRENT_USER.reg, with ~/.config in place of XDG_CONFIG_HOME when that
// is unset, empty or not an absolute path.
//
// Nothing is kept between operations: each one reads the file afresh. Each change is made under an
// advisory lock held from its reading to its end, written to a temporary file in the same folder, flushed
// to disk, renamed over the store and the folder flushed, so that two games running at once never lose
// each other's changes and a crash leaves the old file or the new one. The folder is made with mode
// 0700, the file with 0600. A file that cannot be read as a whole is never written over: the registry
// then has no key that can be opened, and one line on standard error names the file and the line.
//
// Key paths are names separated by backslashes; a path that begins with one starts at the root, any other
// starts at the open key (at the root when none is open). One backslash at the end is ignored; a path with
// an empty name in it names no key. Names of keys and values match without regard to letter case and keep
// the case they were created with. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Classes.h"

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

using HKEY = std::uintptr_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr unsigned KEY_ALL_ACCESS = 0xF003F;

class TRegistry : public TObject {
public:
    // Root HKEY_CURRENT_USER, full access, no key open.
    TRegistry();
    ~TRegistry() override;

    HKEY RootKey() const { return HKEY_CURRENT_USER; }
    unsigned Access() const { return KEY_ALL_ACCESS; }
    // The open key's path below the root, "" for the root or when none is open.
    String CurrentPath() const;
    bool KeyOpen() const { return open_; }

    // Opens a key, creating the missing keys of its path first when canCreate. On success the key is
    // the open one; on failure the result is False and the key open before stays open.
    bool OpenKey(const String& key, bool canCreate);
    void CloseKey();
    // True when the key exists; creates nothing and leaves the open key as it is.
    bool KeyExists(const String& key);
    // True when the open key has a value of that name, of whatever type; False with no key open.
    bool ValueExists(const String& name);
    // Removes the key with its values and every key below it. False when there is no such key.
    bool DeleteKey(const String& key);
    // Empties the list, then adds the names of the open key's direct subkeys (none with no key open).
    void GetKeyNames(TStrings& strings);

    // A REG_SZ or expandable-string value, cut at its first zero character; "" for no such value. A
    // value of another type raises "Invalid data type for '<name>'".
    String ReadString(const String& name);
    // A REG_DWORD as a signed 32-bit number. "Failed to get data for '<name>'" when the value is not
    // there or its data takes more than four bytes (texts counted in UTF-8, their zero included);
    // "Invalid data type for '<name>'" when its type is another.
    int ReadInteger(const String& name);
    bool ReadBool(const String& name) { return ReadInteger(name) != 0; }

    // Each replaces a value of that name in the open key; a write that fails, also for want of an open
    // key, raises "Failed to set data for '<name>'".
    void WriteInteger(const String& name, int value);
    void WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }
    // A REG_SZ: the text and one zero character.
    void WriteString(const String& name, const String& value);

private:
    bool Resolve(const String& key, std::vector<String>& path) const;
    void WriteValue(const String& name, std::uint32_t type, std::vector<std::uint8_t> data);

    bool open_ = false;
    std::vector<String> current_;
};

// The store file's path, as above or as a test set it.
String RegistryFileName();
// Puts the store at a path of the test's choosing; "" brings back the rule above.
void SetRegistryFileName(const String& path);

// For the tests of the store's crash safety: called with the name of each point that a change passes
// ("locked", "read", "temp-created", "temp-half-written", "temp-written", "temp-synced", "renamed",
// "folder-synced"). nullptr for none.
void SetRegistryStopHook(std::function<void(const char* point)> hook);
