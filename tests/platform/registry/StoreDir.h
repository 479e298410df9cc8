// A registry store in a fresh folder of its own for each test, removed at its end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/Registry.h"
#include "platform/RegistryFile.h"

// Points the registry at a file in a private folder. Neither the file nor its parent folder exists
// until a test or the registry makes it.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "registry-XXXXXX").string();
        home_ = mkdtemp(pattern.data());
        folder_ = home_ + "/quorvane";
        file_ = folder_ + "/HKEY_CURRENT_USER.reg";
        SetRegistryFileName(file_);
    }
    ~StoreTest() override {
        SetRegistryFileName("");
        SetRegistryStopHook(nullptr);
        std::error_code ignored;
        // A test may have taken rights away from the folder, and without them its contents could
        // not be removed. The error_code overloads keep the destructor from throwing, also when
        // the folder was never made.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(home_, ignored);
    }

    void WriteStore(const std::string& bytes) const {
        std::filesystem::create_directories(folder_);
        std::ofstream(file_, std::ios::binary) << bytes;
    }
    // Gives an empty string when there is no file.
    std::string StoreBytes() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool StoreExists() const { return std::filesystem::exists(file_); }
    // The file as another program would find it: parsed afresh.
    regfile::Document StoreDocument() const {
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        regfile::Document doc;
        regfile::ParseError error;
        EXPECT_TRUE(doc.Parse(StoreBytes(), error)) << "line " << error.line << ": " << error.reason;
        return doc;
    }

    std::string home_, folder_, file_;
};
