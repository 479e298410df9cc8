// What a media call raised, for comparing with the text the error box would show.
#pragma once

#include <functional>

#include "platform/MPlayer.h"

// The message of the EMCIDeviceError that the action raised, or "(no error)".
inline String ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EMCIDeviceError& e) {
        return e.Message();
    }
    return "(no error)";
}
