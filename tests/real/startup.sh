#!/usr/bin/env bash
# The splash window is the game's first window on the screen, alone, undecorated and centred; the main
# window follows about 2.3 s later and the splash window leaves; the main window's close box then ends
# the game with exit code 0.
source "$(dirname "$0")/lib.sh"
start_game
splash=$(window_named Quorvane) || fail "the splash window did not appear"
shown_at=$(date +%s%N)

visible=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | sort -u)
[ "$visible" = "$splash" ] || fail "windows on the screen with the splash window: $visible"

# No decorations asked of the window manager, and none given: the frame is the window itself.
hints=$(xprop -id "$splash" _MOTIF_WM_HINTS | sed 's/.*= //')
IFS=', ' read -r flags _ decorations _ <<<"$hints"
[ $((flags & 2)) -ne 0 ] && [ $((decorations)) -eq 0 ] || fail "decorations asked for: $hints"
extents=$(xprop -id "$splash" _NET_FRAME_EXTENTS | sed 's/.*= //')
[ "$extents" = "0, 0, 0, 0" ] || fail "frame extents $extents"

# Client area 376 x 122 and a 3-pixel frame, at the layout's 5/4: 470 x 153 inside 4 pixels each side.
read -r x y w h < <(xwininfo -id "$splash" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
[ "$w" -eq 478 ] && [ "$h" -eq 161 ] || fail "splash window is ${w}x${h}"
dx=$((x - (1024 - w) / 2)) dy=$((y - (768 - h) / 2))
[ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "splash window at $x,$y is not centred"
screenshot startup-splash

main=$(window_named Quorvane "$splash") || fail "the main window did not appear"
elapsed=$((($(date +%s%N) - shown_at) / 1000000))
[ "$elapsed" -ge 1500 ] && [ "$elapsed" -le 8000 ] || fail "the main window came ${elapsed} ms after the splash window"
echo "main window ${elapsed} ms after the splash window"
wait_for 5 window_hidden "$splash" || fail "the splash window stayed"
screenshot startup-main

# The close box: the rightmost button of the title bar.
read -r _ right top _ < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r x y w _ < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width:/ {w=$NF} END {print x, y, w}')
xdotool mousemove --sync $((x + w + right - 10)) $((y - top / 2)) click 1
expect_game_ended "its close box"
