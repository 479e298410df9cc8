#!/usr/bin/env bash
# The game installed under a prefix with a blank in its name, started through its bin/quorvane from
# another folder: the main window comes up, of the class its desktop entry names, and Ctrl+M finds
# the music beside the executable's real path and plays it, with no message box. The sound goes to a
# file through ALSA's file plugin, the audio output the synthesizer opens by default; its null device
# takes samples as fast as they come, so the test ends as soon as the file holds some sound.
set -euo pipefail
CMAKE=${1:?cmake}
BUILD=${2:?build folder}
ARTIFACTS=${3:?folder for screenshots}
TREE=$(mktemp -d)
PREFIX="$TREE/any prefix"
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >/dev/null

source "$(dirname "$0")/../real/lib.sh" "$PREFIX/bin/quorvane" "$ARTIFACTS"
trap 'cleanup; rm -rf "$TREE"' EXIT

SOUND=$WORK/sound.raw
cat >"$WORK/asound.conf" <<ALSA
pcm.!default {
  type file
  slave.pcm { type null }
  file "$SOUND"
  format raw
}
ALSA
export ALSA_CONFIG_PATH=$WORK/asound.conf

mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
open_main_window
class=$(xprop -id "$MAIN_WINDOW" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$PREFIX"/share/applications/*.desktop)
[ "$class" = "$entry_class" ] || fail "the main window's class is '$class', its desktop entry says '$entry_class'"

# The game's dialog windows on screen: a message box, if any.
message_boxes() {
  local w found=1
  for w in $(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo "$w" && found=0
  done
  return $found
}
# Samples that are not silence have been written.
sounding() {
  [ -s "$SOUND" ] && [ "$(head -c 16M "$SOUND" | tr -d '\000' | head -c1 | wc -c)" = 1 ]
}
keys ctrl+m
wait_for 20 eval 'sounding || message_boxes' || true
screenshot installed-music
message_boxes >/dev/null && fail "a message box came up instead of the music"
sounding || fail "no music was played"
kill -0 "$GAME_PID" || fail "the game ended"
echo "music played from $PREFIX/lib/quorvane"
