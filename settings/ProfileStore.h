// The settings profiles in the current user's registry: where they are kept, and how one is read into
// the settings window's controls. Each operation makes its own registry object and keeps nothing.
#pragma once

#include "platform/Registry.h"

// The Setup key: the start-up name, and one key per profile named after it.
inline constexpr const char* SetupKeyPath = "\\Software\\Tarveno\\Quorvane\\Setup";
// The Setup key's value naming the profile read at start-up.
inline constexpr const char* StartUpValueName = "StartUp settings";

// The Setup key's path, one backslash, then the name as it stands.
String ProfileKeyPath(const String& name);

// The profile reading procedure, with a profile key open: each of "Range", "Rounded", "NPropositions",
// "UseAllPropos", "ShowHowMany" and "Delay" that the key holds goes, in this order, into its control of
// the settings window; an absent value leaves its control as it is. A value of another type raises the
// registry's error, and the values after it are not read.
void ReadProfile(TRegistry& registry);
