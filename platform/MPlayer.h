// The media player component, over a replaceable media device (FluidSynth unless a test put in another).
#pragma once

#include <functional>
#include <memory>

#include "platform/Classes.h"
#include "platform/media/MediaDevice.h"

using MediaDeviceFactory = std::function<std::unique_ptr<MediaDevice>()>;

// Devices that players open from now on come from factory; an empty factory restores the FluidSynth
// device. Returns the factory that was in use (empty for the FluidSynth one).
//
// The FluidSynth device lives in the music module beside the executable, loaded at the first opening
// that needs it; a module or a library of it that cannot be loaded makes that opening raise
// EMCIDeviceError naming the missing file.
MediaDeviceFactory SetMediaDeviceFactory(MediaDeviceFactory factory);
// A new device from the factory in use.
std::unique_ptr<MediaDevice> NewMediaDevice();

enum TMPDeviceTypes { dtAutoSelect };

// Never visible: its buttons are not shown. It either has an open device or none; it has none until an
// Open succeeds, and none after an Open failed.
class TMediaPlayer : public TComponent {
public:
    explicit TMediaPlayer(TComponent* AOwner);
    // Closes the open device, so the music stops.
    ~TMediaPlayer() override;

    // The file that the next Open opens.
    String FileName;
    bool Visible = true;
    TMPDeviceTypes DeviceType = dtAutoSelect;

    // Closes the device if one is open, then opens FileName on a new one. Raises EMCIDeviceError when the
    // file cannot be opened, leaving no device open.
    void Open();
    // Rewind, Play and Stop act on the open device, and raise EMCIDeviceError("No MCI device open") when
    // there is none, or the device's own EMCIDeviceError when it fails.
    void Rewind();
    void Play();
    void Stop();

    // Visible, DeviceType (dtAutoSelect), Left and Top (which change nothing, as it is never shown),
    // AutoOpen (False only: the player opens when told to), and the component's own.
    void SetProperty(const String& name, const FormValue& value) override;

private:
    MediaDevice& OpenDevice();

    std::unique_ptr<MediaDevice> device_; // set while a device is open
};
QUORVANE_REGISTER_CLASS(TMediaPlayer);
