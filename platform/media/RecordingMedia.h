// A media device for tests: plays nothing, records what it is asked, and fails when told to.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "MPlayer.h"

// While it lives, every media player gets its devices from it. Made for one player at a time.
class MediaRecorder {
public:
    // Puts itself in as the device factory; the factory before comes back when it goes.
    MediaRecorder();
    ~MediaRecorder();
    MediaRecorder(const MediaRecorder&) = delete;
    MediaRecorder& operator=(const MediaRecorder&) = delete;

    // "Open <file>", "Rewind", "Play", "Stop", in the order they were asked, failed ones too.
    const std::vector<String>& Log() const;
    void ClearLog();

    // The next request of that operation ("Open", "Rewind", "Play" or "Stop") raises
    // EMCIDeviceError(text) and changes nothing; a failed Open leaves the device closed.
    void FailNext(const String& operation, const String& text);
    void FailNextOpen(const String& text) { FailNext("Open", text); }

    // Whether a device is open, and on which file.
    bool IsOpen() const;
    String OpenFile() const;
    // Whether the open device was told to play and has not been stopped, rewound or closed since.
    bool Playing() const;
    // How many open devices were closed.
    int Closes() const;

    struct State {
        std::vector<String> log;
        std::map<String, String> failures;
        int open = 0;
        String file;
        bool playing = false;
        int closes = 0;
    };

private:
    std::shared_ptr<State> state_;
    MediaDeviceFactory previous_;
};
