// The outer edge of the media player: the device that plays a file, and the error it raises. Plain code,
// shared with the music module.
#pragma once

#include "platform/SysUtils.h"

// Every failure of the media player or its device. The message is the text the error box shows.
class EMCIDeviceError : public Exception {
public:
    using Exception::Exception;
};

// Something that can play one file at a time.
class MediaDevice {
public:
    virtual ~MediaDevice() = default;
    // Opens the file. Raises EMCIDeviceError with a text saying why when it cannot, and is then closed.
    virtual void Open(const String& fileName) = 0;
    // Moves to the start of the open file; playing stops.
    virtual void Rewind() = 0;
    // Starts playing from the current position and returns at once; the file plays once to its end.
    virtual void Play() = 0;
    // Stops playing; the file stays open and keeps its position.
    virtual void Stop() = 0;
    // Stops and lets go of the file. Never raises.
    virtual void Close() = 0;
};
