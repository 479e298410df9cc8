// Reading a Standard MIDI File for the player, and checking its structure before anything plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/SysUtils.h"

// The largest music file the player opens. The game's tune has a few kilobytes; a file above this is
// refused before it is read.
constexpr std::uint64_t kMaxMidiFileBytes = 16u << 20;

// What is wrong with the file's structure, as the end of a sentence beginning with the file's name
// ("is not a MIDI file", "is damaged: ..."); empty when nothing is. Checked: the header chunk "MThd",
// its length, format, track count and time division, then as many track chunks "MTrk" as the header
// counts, each within the file. Chunks of other types between them are skipped, as the format allows.
String MidiStructureProblem(const std::uint8_t* data, std::size_t size);

// The whole file at the path (of any length), checked: raises EMCIDeviceError naming the file and
// saying what is wrong when it cannot be read, is no plain file, is larger than kMaxMidiFileBytes
// (refused before it is read) or its structure is damaged.
std::vector<std::uint8_t> ReadMidiFile(const String& path);
