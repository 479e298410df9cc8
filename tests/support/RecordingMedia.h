// A media device for tests: plays nothing, records what it is asked, and fails when told to.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/MPlayer.h"

// The devices that Factory() makes all record here; what they were asked stays after they are gone.
class RecordingMedia {
public:
    // What the devices share with their recorder.
    struct State {
        std::vector<String> calls;
        String failNextOpen;
        std::map<String, String> failures;
        int open = 0;
        String file;
        bool playing = false;
        int closes = 0;
    };

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();

public:
    RecordingMedia() = default;
    RecordingMedia(const RecordingMedia&) = delete;
    RecordingMedia& operator=(const RecordingMedia&) = delete;

    MediaDeviceFactory Factory() const;

    // "Open <file>", "Rewind", "Play", "Stop", and "Close" when an open device is closed, in the order
    // they were asked, failed ones too.
    std::vector<String>& calls = state_->calls;
    // When not empty, the next Open raises EMCIDeviceError with this text, leaves the device closed, and
    // empties it.
    String& failNextOpen = state_->failNextOpen;
    // The same for the next request of any operation ("Open", "Rewind", "Play" or "Stop"); a failed
    // request changes nothing else.
    void FailNext(const String& operation, const String& text);

    // Whether a device is open, and on which file.
    bool IsOpen() const { return state_->open > 0; }
    String OpenFile() const { return IsOpen() ? state_->file : String(); }
    // Whether the open device was told to play and has not been stopped, rewound or closed since.
    bool Playing() const { return IsOpen() && state_->playing; }
    // How many open devices were closed.
    int Closes() const { return state_->closes; }
};
