#!/usr/bin/env bash
# FluidSynth is mapped only once the music is switched on; without the music module beside the
# executable, switching it on shows an error box and the game goes on.
source "$(dirname "$0")/lib.sh"

maps_have() { grep -q "$1" "/proc/$GAME_PID/maps"; }
# How many windows of the game are shown: the main window, and a message box over it.
game_windows() { xdotool search --onlyvisible --name "^ ?Quorvane ?\$" 2>/dev/null | wc -l; }
boxes_shown() { [ "$(game_windows)" -ge 2 ]; }
no_box_shown() { [ "$(game_windows)" -eq 1 ]; }

open_main_window
maps_have libfluidsynth && fail "FluidSynth is mapped before any music"
maps_have libquorvane-fluid && fail "the music module is loaded before any music"
keys ctrl+m
wait_for 20 maps_have libfluidsynth || fail "FluidSynth was not loaded for the music"
maps_have libquorvane-fluid || fail "the music module is not loaded"
# Without an audio output on the machine an error box says so; the game goes on.
sleep 0.5
if boxes_shown; then keys Return; fi
kill -0 "$GAME_PID" || fail "the game ended with the music on"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true

# The game and its tune alone in a folder.
mkdir "$WORK/alone"
cp "$GAME" "$(dirname "$GAME")/Morvelan.mid" "$WORK/alone/"
GAME=$WORK/alone/quorvane
open_main_window
keys ctrl+m
wait_for 20 boxes_shown || fail "no error box for the missing music module"
screenshot music-module-missing
keys Return
wait_for 20 no_box_shown || fail "the error box stayed"
maps_have libfluidsynth && fail "FluidSynth is mapped without the music module"
# The game goes on: the music off again, and a puzzle played.
keys ctrl+m
wait_for 20 boxes_shown || fail "no error box for stopping music that never opened"
keys Return
wait_for 20 no_box_shown || fail "the error box stayed"
keys Return
sleep 1
kill -0 "$GAME_PID" || fail "the game ended"
echo "FluidSynth loaded with the music only; without its module the game goes on"
