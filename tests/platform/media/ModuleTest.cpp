// The media player loads the FluidSynth device from the music module beside the executable; a module
// that cannot be loaded is an error of the opening that names the missing file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/HostFiles.h"
#include "platform/MPlayer.h"

namespace {

namespace fs = std::filesystem;

// An executable's folder of our own: the process folder is a fake one whose link leads there.
class ProgramFolder {
public:
    ProgramFolder() {
        std::string pattern = (fs::temp_directory_path() / "quorvane-module-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        fs::create_directories(dir_ / "proc");
        fs::create_symlink(dir_ / "quorvane", dir_ / "proc" / "exe");
        previous_ = SetProcSelfFolder((dir_ / "proc").string());
    }
    ~ProgramFolder() {
        SetProcSelfFolder(previous_);
        fs::remove_all(dir_);
    }
    String Module() const { return (dir_ / "libquorvane-fluid.so").string(); }
    void PutModule(const String& from) const { fs::copy_file(from, Module()); }

private:
    fs::path dir_;
    String previous_;
};

String OpenError() {
    TMediaPlayer player(nullptr);
    player.FileName = MORVELAN_MID;
    try {
        player.Open();
    } catch (const EMCIDeviceError& e) {
        try {
            player.Stop();
        } catch (const EMCIDeviceError& none) {
            return e.Message();
        }
        return "(a device is open after: " + e.Message() + ")";
    }
    return "";
}

TEST(MusicModule, ThatCannotBeLoadedIsAnErrorNamingTheMissingFile) {
    {
        ProgramFolder folder;
        EXPECT_EQ(OpenError(), "The music module cannot be loaded: " + folder.Module() +
                                   ": cannot open shared object file: No such file or directory");
    }
    {
        ProgramFolder folder;
        folder.PutModule(STANDIN_NEEDS_ABSENT);
        EXPECT_EQ(OpenError(), "The music module cannot be loaded: libquorvane-absent.so: cannot open shared "
                               "object file: No such file or directory");
    }
    {
        ProgramFolder folder;
        folder.PutModule(STANDIN_ABSENT);
        EXPECT_EQ(OpenError(),
                  "The music module \"" + folder.Module() + "\" has no entry quorvane_fluid_new_device");
    }
    {
        const String proc = SetProcSelfFolder("/nonexistent/proc/self");
        EXPECT_EQ(
            OpenError(),
            "The music module \"libquorvane-fluid.so\" cannot be found: the program's own folder is unknown");
        SetProcSelfFolder(proc);
    }
}

TEST(MusicModule, BesideTheExecutableGivesTheFluidSynthDevice) {
    ProgramFolder folder;
    folder.PutModule(MUSIC_MODULE);
    // Without an audio output on the machine the device itself says so; either way the module loaded.
    const String error = OpenError();
    EXPECT_TRUE(error.empty() || error.rfind("No audio output can be opened", 0) == 0) << error;
}

} // namespace
