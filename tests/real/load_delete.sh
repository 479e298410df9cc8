#!/usr/bin/env bash
# A store of two profiles. "&Load/Delete settings..." from the keyboard, a typed name, Enter loads it
# (then Enter on the message); Play uses its settings, as the copied solution shows. Reopened: the other
# name typed, Delete reached by Tab and pressed; the store no longer holds that profile.
source "$(dirname "$0")/lib.sh"
STORE=$XDG_CONFIG_HOME/quorvane/HKEY_CURRENT_USER.reg
SETUP='HKEY_CURRENT_USER\Software\Tarveno\Quorvane\Setup'
mkdir -p "$(dirname "$STORE")"
cat > "$STORE" <<REG
Windows Registry Editor Version 5.00

[$SETUP]

[$SETUP\\EASY]
"Range"=dword:00000000
"Rounded"=dword:00000000
"NPropositions"=dword:00000000
"UseAllPropos"=dword:00000001
"ShowHowMany"=dword:00000001
"Delay"=dword:00000064

[$SETUP\\HARDER]
"Range"=dword:00000003
"Rounded"=dword:00000001
"NPropositions"=dword:00000002
"UseAllPropos"=dword:00000000
"ShowHowMany"=dword:00000000
"Delay"=dword:00000014

REG
open_main_window

open_load_window() {
  xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
  keys alt+o
  sleep 0.3
  keys l
  LOAD_WINDOW=$(window_named "Select the settings to load / delete") || fail "the load/delete window did not appear"
  sleep 0.5
}
load_window_closed() { ! xdotool search --onlyvisible --name "^Select the settings" >/dev/null 2>&1; }

open_load_window
keys alt+Down
sleep 0.5
screenshot load-delete-list
keys Escape
sleep 0.3
xdotool type --delay 80 easy
sleep 0.3
screenshot load-delete-typed
keys Return
window_named Quorvane "$MAIN_WINDOW" >/dev/null || fail "Load showed no message box"
sleep 0.3
screenshot load-delete-message
keys Return
wait_for 20 load_window_closed || fail "Load left the window open"

xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
keys Return
sleep 0.5
copy_solution "$WORK/clip.txt"
cp "$WORK/clip.txt" "$ARTIFACTS/load-delete-clipboard.txt"
# EASY: targets 100 to 500, four propositions all used, the tip on.
python3 - "$WORK/clip.txt" <<'PY' || fail "Play did not use EASY: $(cat "$WORK/clip.txt")"
import re, sys
lines = open(sys.argv[1], 'rb').read().decode().split('\r\n')[:-1]
target = int(re.fullmatch(r'Here is the solution to Find    (\d+)', lines[0]).group(1))
assert 100 <= target <= 500, target
assert len(lines[1].replace(' and ', ', ').split(', ')) == 4, lines[1]
assert lines[2] == 'and Tip : 4 numbers were used', lines[2]
assert len(lines) == 7, lines
PY

open_load_window
keys ctrl+a
xdotool type --delay 80 harder
sleep 0.3
keys Tab Tab
screenshot load-delete-delete-focused
keys Return
BOX=$(window_named Quorvane "$MAIN_WINDOW") || fail "Delete showed no message box"
sleep 0.3
screenshot load-delete-deleted
keys Return
wait_for 20 sh -c "! xdotool search --onlyvisible --name '^Quorvane\$' | grep -qx '$BOX'" || fail "the message box stayed"
load_window_closed && fail "Delete closed the window"
cp "$STORE" "$ARTIFACTS/load-delete-store.reg"
grep -qF "[$SETUP\\HARDER]" "$STORE" && fail "the store still holds HARDER: $(cat "$STORE")"
grep -qF "[$SETUP\\EASY]" "$STORE" || fail "the store lost EASY: $(cat "$STORE")"
echo "EASY loaded and played, HARDER deleted"
