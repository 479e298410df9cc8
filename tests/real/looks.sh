#!/usr/bin/env bash
# What the screen shows of two states: a disabled Play button writes its caption in grey, and the Music
# entry shows a check mark over its picture while the music is on.
source "$(dirname "$0")/lib.sh"
open_main_window

# How many pixels of colour $2 (#RRGGBB) picture $1 has.
colour_count() {
  convert "$1" -format %c histogram:info:- | awk -v c="$2" 'index($0, c) {n += $1} END {print n + 0}'
}

# The Play button's face: 97,116, 71 x 28 form pixels at 5/4, below the menu bar, inside its frame.
play_button() {
  local height
  height=$(xwininfo -id "$MAIN_WINDOW" | awk '/  Height:/ {print $2}')
  import -window "$MAIN_WINDOW" -crop "85x31+123+$((height - 220 + 147))" +repage "$WORK/$1.png"
  cp "$WORK/$1.png" "$ARTIFACTS/looks-$1.png"
}
play_button play-enabled
[ "$(colour_count "$WORK/play-enabled.png" '#000000')" -gt 20 ] || fail "no black caption on the enabled Play button"
[ "$(colour_count "$WORK/play-enabled.png" '#808080')" -eq 0 ] || fail "grey on the enabled Play button"
keys Return
sleep 1
play_button play-disabled
[ "$(colour_count "$WORK/play-disabled.png" '#000000')" -eq 0 ] || fail "black caption on the disabled Play button"
[ "$(colour_count "$WORK/play-disabled.png" '#808080')" -gt 20 ] || fail "no grey caption on the disabled Play button"
keys ctrl+alt+a
sleep 0.5

# The whole screen with the Options menu open from the keyboard (its first entry highlighted).
options_menu() {
  xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
  keys alt+o
  sleep 0.5
  import -window root -depth 8 "$WORK/$1.ppm"
  screenshot "looks-$1"
  keys Escape Escape
  sleep 0.3
}
options_menu music-off
keys ctrl+m
# Where no audio output opens, an error box says so once the synthesizer has tried; the entry keeps its
# check mark all the same.
two_windows() { [ "$(xdotool search --onlyvisible --name '^ ?Quorvane ?$' | wc -l)" -gt 1 ]; }
if wait_for 20 two_windows; then
  keys Return
  sleep 0.5
fi
options_menu music-on

# Between the two, only the Music entry's picture changed: a mark in black over it.
python3 - "$WORK/music-off.ppm" "$WORK/music-on.ppm" <<'PY' || fail "no check mark on the Music entry"
import sys
def load(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        start = pos
        while not data[pos:pos + 1].isspace(): pos += 1
        fields.append(data[start:pos])
    return int(fields[1]), int(fields[2]), data[pos + 1:]
w, h, off = load(sys.argv[1])
_, _, on = load(sys.argv[2])
changed = [(i // 3 % w, i // 3 // w) for i in range(0, len(off), 3) if off[i:i + 3] != on[i:i + 3]]
black = sum(1 for x, y in changed if on[3 * (y * w + x):3 * (y * w + x) + 3] == b'\0\0\0')
xs, ys = [x for x, _ in changed], [y for _, y in changed]
print('changed', len(changed), 'black', black, 'box', (min(xs), min(ys), max(xs), max(ys)) if changed else None)
assert changed and max(xs) - min(xs) < 26 and max(ys) - min(ys) < 26, 'more changed than the picture'
assert black >= 15, 'no black mark'
PY
echo "disabled caption grey, music entry marked"
