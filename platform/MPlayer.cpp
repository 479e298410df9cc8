#include "platform/MPlayer.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/HostFiles.h"
#include "platform/media/FluidModule.h"

namespace {

MediaDeviceFactory& Factory() {
    static MediaDeviceFactory factory;
    return factory;
}

// The music module beside the executable, loaded once it has been found; a failed loading is tried
// again at the next opening. The module stays loaded to the end: its devices and FluidSynth's threads
// run its code.
FluidModuleEntry FluidModule() {
    static String loadedFrom;
    static FluidModuleEntry entry = nullptr;
    const String exe = ExecutablePathFrom(ProcSelfFolder());
    if (exe.empty())
        throw EMCIDeviceError(String("The music module \"") + kFluidModuleFile +
                              "\" cannot be found: the program's own folder is unknown");
    const String path = ExtractFilePath(exe) + kFluidModuleFile;
    if (entry && path == loadedFrom) return entry;

    void* module = nullptr;
    if (path.size() < PATH_MAX) {
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    } else {
        // Too long a path for the loader: it loads the file opened folder by folder.
        const int fd = OpenHostPath(path, O_RDONLY);
        if (fd < 0)
            throw EMCIDeviceError("The music module \"" + path +
                                  "\" cannot be loaded: " + std::strerror(errno));
        module = dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
        ::close(fd);
    }
    // The loader's message names the file that is missing: the module, or a library it needs.
    if (!module) throw EMCIDeviceError(String("The music module cannot be loaded: ") + dlerror());
    auto found = reinterpret_cast<FluidModuleEntry>(dlsym(module, kFluidModuleEntry));
    if (!found) throw EMCIDeviceError("The music module \"" + path + "\" has no entry " + kFluidModuleEntry);
    loadedFrom = path;
    entry = found;
    return entry;
}

} // namespace

MediaDeviceFactory SetMediaDeviceFactory(MediaDeviceFactory factory) {
    std::swap(Factory(), factory);
    return factory;
}

std::unique_ptr<MediaDevice> NewMediaDevice() {
    if (Factory()) return Factory()();
    return std::unique_ptr<MediaDevice>(FluidModule()());
}

TMediaPlayer::TMediaPlayer(TComponent* AOwner) : TComponent(AOwner) {}

TMediaPlayer::~TMediaPlayer() {
    if (device_) device_->Close();
}

void TMediaPlayer::Open() {
    if (device_) {
        device_->Close();
        device_.reset();
    }
    auto device = NewMediaDevice();
    device->Open(FileName);
    device_ = std::move(device);
}

MediaDevice& TMediaPlayer::OpenDevice() {
    if (!device_) throw EMCIDeviceError("No MCI device open");
    return *device_;
}

void TMediaPlayer::Rewind() { OpenDevice().Rewind(); }

void TMediaPlayer::Play() { OpenDevice().Play(); }

void TMediaPlayer::Stop() { OpenDevice().Stop(); }

void TMediaPlayer::SetProperty(const String& name, const FormValue& value) {
    if (name == "Visible") {
        Visible = FormBool(value, name);
    } else if (name == "AutoOpen") {
        if (FormBool(value, name)) throw EFormError(Name + ": AutoOpen = True is not supported");
    } else if (name == "DeviceType") {
        if (value.kind != FormValue::Kind::Ident || value.text != "dtAutoSelect")
            throw EFormError(Name + ": DeviceType must be dtAutoSelect");
        DeviceType = dtAutoSelect;
    } else if (name == "Left" || name == "Top") {
        FormInt(value, name);
    } else {
        TComponent::SetProperty(name, value);
    }
}
