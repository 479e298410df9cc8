#!/usr/bin/env bash
# "&About..." from the keyboard and a click on the address: the desktop's opener (a stand-in xdg-open on
# PATH that writes down its arguments) is asked for the address exactly once; OK then closes the box.
source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/bin"
export OPENED=$WORK/opened
cat >"$WORK/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
printf '[%s]' "$@" >>"$OPENED"
echo >>"$OPENED"
SCRIPT
chmod +x "$WORK/bin/xdg-open"
export PATH=$WORK/bin:$PATH

open_main_window
keys alt+h
sleep 0.3
keys a
info=$(window_named "Info\.\.\.") || fail "the about box did not appear"
sleep 0.5
read -r x y < <(window_origin "$info")

# The address: the page lies 4,30 into the page control, the label 82,85 into the page's panel; form
# pixels at 5/4.
xdotool mousemove $((x + 5 + 103 + 30)) $((y + 38 + 106 + 8))
sleep 0.5
screenshot about-hover
xdotool mousemove $((x + 20)) $((y + 20))
sleep 0.3
screenshot about
xdotool mousemove $((x + 5 + 103 + 30)) $((y + 38 + 106 + 8)) click 1
wait_for 20 test -s "$OPENED" || fail "the desktop's opener was not asked"
# A second request would come at once; give it time to show.
sleep 1
[ "$(cat "$OPENED")" = "[http://www.quorvane.example.org/]" ] || fail "the opener got: $(cat "$OPENED")"

# OK: 156,176, 60 x 25 form pixels.
xdotool mousemove $((x + 195 + 37)) $((y + 220 + 15)) click 1
gone() { ! xdotool search --onlyvisible --name "^Info\.\.\.\$" >/dev/null 2>&1; }
wait_for 20 gone || fail "OK did not close the about box"
kill -0 "$GAME_PID" || fail "the game ended"
echo "address opened once, box closed"
