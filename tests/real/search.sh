#!/usr/bin/env bash
# The rarest settings, chosen in the settings window ("3001 - 4000", rounded, four propositions, all
# used: about one candidate in 780 passes, two candidates a millisecond), make the puzzle search last a
# few hundred milliseconds, during which the game serves no window message. Meanwhile the screen must
# show the wait cursor and, in the status bar, the search's message, painted before the search began;
# afterwards the cursor it had before and the closing message.
source "$(dirname "$0")/lib.sh"
PROBE=${3:?path of the screen probe}
open_main_window

setup=$(open_settings_window)
sleep 0.5
read -r x y < <(window_origin "$setup")
# At 5/4 of the form's pixels: the range "3001 - 4000", the rounding box, four propositions, "Use all".
for at in "258 106" "302 173" "32 246" "30 289"; do
  read -r dx dy <<<"$at"
  xdotool mousemove $((x + dx)) $((y + dy)) click 1
  sleep 0.2
done
screenshot search-settings
keys alt+F4
sleep 0.5
xdotool search --onlyvisible --name "^Setup :\$" >/dev/null && fail "the settings window stayed open"
xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true

# The pointer rests on the board, away from the Play button's own cursor.
read -r mx my < <(window_origin "$MAIN_WINDOW")
xdotool mousemove $((mx + 10)) $((my + 150))
height=$(xwininfo -id "$MAIN_WINDOW" | awk '/Height:/ {print $2}')

# One Play watched by the probe: the message panel of the status bar (the bottom 18 rows, 214 wide) and
# the cursor. Of the time that the panel showed neither its text from before Play nor its final one,
# how long the cursor differed from the one before Play; written to verdict.txt as "<that> <wait
# cursor> <new text> <last cursor>", in milliseconds but the last, the cursor's number at the end (0: the
# one before Play).
watch_play() {
  "$PROBE" "$MAIN_WINDOW" 2 $((height - 20)) 214 18 >"$WORK/probe.txt" &
  local probe=$!
  sleep 0.3
  keys Return
  wait "$probe" || fail "the probe failed"
  cat "$WORK/probe.txt" >>"$ARTIFACTS/search-probe.txt"
  echo --- >>"$ARTIFACTS/search-probe.txt"
  awk '$1 == "end" {end = $2; next} {t[n] = $1; c[n] = $2; r[n] = $3; n++}
    END {
      final = r[n - 1]
      for (i = 0; i < n; i++) {
        d = (i + 1 < n ? t[i + 1] : end) - t[i]
        busy = r[i] != 0 && r[i] != final
        if (c[i] != 0) wait += d
        if (busy) text += d
        if (busy && c[i] != 0) both += d
      }
      print both + 0, wait + 0, text + 0, c[n - 1]
    }' "$WORK/probe.txt" >"$WORK/verdict.txt"
}

# A search too short to judge is tried again, up to six times.
seen=""
for play in 1 2 3 4 5 6; do
  watch_play
  read -r both wait text last <"$WORK/verdict.txt"
  echo "Play $play: wait cursor ${wait} ms, the search's message ${text} ms, both ${both} ms"
  [ "$last" = 0 ] || fail "the cursor did not come back after Play $play"
  if [ "$both" -ge 30 ]; then
    seen=yes
    break
  fi
  # Both show from the moment the cursor changes to the end of the search: one alone for long is a fault.
  [ "$wait" -ge 60 ] && fail "the status bar kept its old text while the wait cursor showed"
  [ "$text" -ge 60 ] && fail "the wait cursor did not show while the status bar showed the search's message"
  keys ctrl+alt+a
  sleep 0.3
done
[ -n "$seen" ] || fail "in none of six searches did the wait cursor and the search's message show together for 30 ms"
screenshot search-done
