/*
 * Gives a test its own registry store file: the constructor makes a unique temporary folder and
 * points the registry at a path inside it, Write creates that path, and the destructor redirects
 * the registry before deleting the folder.
 */
#include "tests/support/Edge.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/Registry.h"

ScopedStoreFile::ScopedStoreFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-store-XXXXXX").string();
    home_ = mkdtemp(pattern.data());
    file_ = home_ + "/quorvane/HKEY_CURRENT_USER.reg";
    SetRegistryFileName(file_);
}

ScopedStoreFile::~ScopedStoreFile() {
    SetRegistryFileName("");
    std::error_code ignored;
    // Each folder gets its owner rights back before the iterator descends into it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_, ignored))
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(home_, ignored);
}

void ScopedStoreFile::Write(const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path());
    std::ofstream(file_, std::ios::binary) << bytes;
}
