// The music module: the FluidSynth media device in a shared library of its own, beside the executable,
// so that FluidSynth is loaded only when music is first opened.
#pragma once

#include "platform/media/MediaDevice.h"

// The module's file name, in the executable's folder.
inline constexpr const char* kFluidModuleFile = "libquorvane-fluid.so";

// Its one entry point: a new device on the program's FluidSynth engine, owned by the caller.
inline constexpr const char* kFluidModuleEntry = "quorvane_fluid_new_device";
extern "C" {
using FluidModuleEntry = MediaDevice* (*)();
}
