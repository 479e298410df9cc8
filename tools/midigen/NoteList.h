// A readable note list, and the Standard MIDI File made from it.
//
// The list is line-based; a "#" at the start of a word starts a comment. Header lines come first:
//
//   title Morvelan          name of the song (the first track's name)
//   tempo 96                quarter notes per minute
//   time 4/4                time signature; bar lines must fall on whole bars of it
//
// then one or more tracks, each a "track" line followed by its notes:
//
//   track Melody channel=1 program=74 volume=110 pan=64 reverb=40 velocity=90
//   | D5:q G5:e A5:e B5:q A5:e G5:e | E5:q. F#5:e G5:h |
//
// Track settings (all optional): channel 1-16 (default: the track's number), program 1-128 in General
// MIDI numbering (default 1), volume, pan, reverb, chorus 0-127 (volume 100 and pan 64 by default, reverb
// and chorus left alone unless given), velocity 1-127 (default 80).
//
// Notes: pitch ":" duration. A pitch is a letter A-G, an optional "#" or "b", and an octave from -1 to 9
// (C4 is middle C, key 60); "r" is a rest; pitches joined by "+" sound together (C4+E4+G4:h). A duration
// is w, h, q, e or s (whole to sixteenth), optionally followed by "." (dotted) or "t" (triplet); durations
// joined by "+" are tied (G5:h+e). "v70" sets the velocity of the notes that follow, "|" checks that a
// bar ends there. Every track must last as long as the others.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace midigen {

class NoteListError : public std::runtime_error {
public:
    NoteListError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

struct Note {
    long start = 0;  // ticks from the start of the song
    long length = 0; // ticks
    int key = 60;
    int velocity = 80;
};

struct Track {
    std::string name;
    int channel = 0; // 0-15
    int program = 0; // 0-127
    int volume = 100;
    int pan = 64;
    int reverb = -1; // -1: not sent
    int chorus = -1;
    std::vector<Note> notes;
    long length = 0; // ticks
};

struct Song {
    static constexpr int kTicksPerQuarter = 480;
    std::string title;
    int microsPerQuarter = 500000;
    int timeNumerator = 4;
    int timeDenominator = 4;
    std::vector<Track> tracks;

    long LengthTicks() const { return tracks.empty() ? 0 : tracks.front().length; }
    // Playing time from the first tick to the end of the last track.
    double LengthSeconds() const;
};

// Raises NoteListError naming the line of the first mistake.
Song ParseNoteList(const std::string& text);

// A format 1 file: a tempo track, then one track per Track, each ending when the song ends.
std::vector<std::uint8_t> WriteMidi(const Song& song);

} // namespace midigen
