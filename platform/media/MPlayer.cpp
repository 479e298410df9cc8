/*
 * Drives one media device for a form's player component. The device comes from a replaceable
 * factory, or from the program's engine when no factory is set. Open must succeed before Rewind,
 * Play or Stop, which raise EMCIDeviceError otherwise.
 */
#include "platform/MPlayer.h"

#include "platform/media/FluidMedia.h"

namespace {

MediaDeviceFactory& Factory() {
    static MediaDeviceFactory factory;
    return factory;
}

} // namespace

// The swap leaves the old factory in the parameter, so the caller gets it back and can restore it
// later. An empty factory brings the engine's devices back.
MediaDeviceFactory SetMediaDeviceFactory(MediaDeviceFactory factory) {
    std::swap(Factory(), factory);
    return factory;
}

std::unique_ptr<MediaDevice> NewMediaDevice() {
    if (Factory()) return Factory()();
    return ProgramFluidEngine()->NewDevice();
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
    // Opened before it is stored: if this raises, device_ stays null and the player counts as
    // closed.
    device->Open(FileName);
    device_ = std::move(device);
}

MediaDevice& TMediaPlayer::OpenDevice() {
    if (!device_) throw EMCIDeviceError("No MCI device open");
    return *device_;
}

void TMediaPlayer::Rewind() {
    OpenDevice().Rewind();
}

void TMediaPlayer::Play() {
    OpenDevice().Play();
}

void TMediaPlayer::Stop() {
    OpenDevice().Stop();
}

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
