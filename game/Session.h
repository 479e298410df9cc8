// The game apart from its windows: the puzzle on the board and the random numbers it is drawn with, where
// the settings live, the countdown's counter, the music file, the proposition boxes' rotation and the
// difficulty presets. The main window owns the session and gives it to the windows that need it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/GameSettings.h"
#include "game/GeneratePuzzle.h"

// The proposition boxes' left edges (box 1 first) after a Play has moved them: each box goes one slot
// to the right along the box cycle 1, 5, 4, 2, 6, 3; the first box (in box order) that passes the last
// slot takes the first one, and the rest of the cycle follows it slot by slot.
std::array<int, 6> NextSlots(const std::array<int, 6>& lefts);

// What one position of the difficulty slider writes into the settings window.
struct Preset {
    const char* Label;
    int Range;
    int Propositions; // an index past the last item selects the last one
    const char* Delay;
    bool UseAll;
    bool Tip;
    const char* Name;
};
// The preset of slider position 1 to 5; nullptr for any other position.
const Preset* PresetAt(int position);

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The puzzle that the last Play drew; before the first, the empty one.
    const Puzzle& CurrentPuzzle() const { return puzzle_; }
    // Draws a puzzle from the settings given and keeps it.
    const Puzzle& NewPuzzle(const GameSettings& settings, WallClock& clock);

    // Where Play reads the settings and where its adjustments go: the initial settings until a port is
    // set (the settings window's controls); nullptr brings the initial settings back.
    SettingsPort& Settings() const { return *settings_; }
    void SetSettingsPort(SettingsPort* port) { settings_ = port ? port : &initial_; }

    // The countdown: starts at `seconds`; each tick shows the counter, and the tick that shows 0 ends
    // it, while every other tick lowers it by one. A negative start never reaches 0.
    struct Tick {
        std::int32_t Shown;
        bool Ends;
    };
    void StartCountdown(std::int32_t seconds) { counter_ = seconds; }
    Tick TickCountdown();
    std::int32_t Countdown() const { return counter_; }

    // The background music: the executable's folder followed by "Morvelan.mid", once the main window
    // has been activated.
    std::string MusicFile;

private:
    Puzzle puzzle_;
    PuzzleRandom random_;
    InitialSettingsPort initial_;
    SettingsPort* settings_ = &initial_;
    std::int32_t counter_ = 0;
};
