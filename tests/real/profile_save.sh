#!/usr/bin/env bash
# With no store: "&New settings...", Default, Save. The store file then holds the profile DEFAULT with its
# six values and names it as the start-up profile; a second start of the game plays with those settings.
source "$(dirname "$0")/lib.sh"
STORE=$XDG_CONFIG_HOME/quorvane/HKEY_CURRENT_USER.reg
open_main_window
wait_for 20 test -f "$STORE" || fail "the first start made no store"

setup=$(open_settings_window)
sleep 0.5
read -r x y < <(window_origin "$setup")
# Default and Save lie at 210,276 and 210,301, 75 x 25 form pixels, shown at 5/4.
xdotool mousemove $((x + 309)) $((y + 360)) click 1
sleep 0.3
screenshot profile-default
xdotool mousemove $((x + 309)) $((y + 392)) click 1
closed() { ! xdotool search --onlyvisible --name "^Setup :\$" >/dev/null 2>&1; }
wait_for 20 closed || fail "Save left the settings window open"
cp "$STORE" "$ARTIFACTS/profile-store.reg"

python3 - "$STORE" <<'PY' || fail "the store is wrong: $(cat "$STORE")"
import sys
lines = open(sys.argv[1], encoding='utf-8').read().split('\n')
assert lines[0] == 'Windows Registry Editor Version 5.00', lines[0]
sections, current = {}, None
for line in lines[1:]:
    if line.startswith('['):
        current = sections.setdefault(line, [])
    elif line:
        current.append(line)
setup = '[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup'
assert sections[setup + ']'] == ['"StartUp settings"="DEFAULT"'], sections[setup + ']']
assert sections[setup + '\\DEFAULT]'] == [
    '"Range"=dword:00000001', '"Rounded"=dword:00000001', '"NPropositions"=dword:00000001',
    '"UseAllPropos"=dword:00000001', '"ShowHowMany"=dword:00000000', '"Delay"=dword:0000002d'], sections
PY
[ "$(stat -c %a "$STORE")" = 600 ] || fail "the store is not the user's only"
[ "$(stat -c %a "$(dirname "$STORE")")" = 700 ] || fail "the store's folder is not the user's only"

kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
open_main_window
keys Return
sleep 0.5
copy_solution "$WORK/clip.txt" profile-second-start
cp "$WORK/clip.txt" "$ARTIFACTS/profile-clipboard.txt"
# DEFAULT: targets 501 to 1000 ending in 0, five propositions all used, no tip.
python3 - "$WORK/clip.txt" <<'PY' || fail "the second start did not play DEFAULT: $(cat "$WORK/clip.txt")"
import re, sys
lines = open(sys.argv[1], 'rb').read().decode().split('\r\n')[:-1]
target = int(re.fullmatch(r'Here is the solution to Find    (\d+)', lines[0]).group(1))
assert 501 <= target <= 1000 and target % 10 == 0, target
assert len(lines[1].replace(' and ', ', ').split(', ')) == 5, lines[1]
assert lines[2] == 'and ', lines[2]
assert len(lines) == 8, lines
PY
echo "second start played DEFAULT: $(head -n1 "$WORK/clip.txt" | tr -d '\r')"
