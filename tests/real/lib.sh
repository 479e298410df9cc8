# Shared by the tests of the real program: an X server of our own with a window manager, the game
# started on it, and helpers to wait, type and look. Source it; it cleans up on exit.
set -euo pipefail

GAME=${1:?path of the quorvane executable}
ARTIFACTS=${2:?folder for screenshots}
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d)
export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to $1 seconds for the command in the remaining arguments to succeed.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

start_display() {
  exec 5> "$WORK/displayfd"
  # No reset when the last client leaves: a probe that connects and leaves would make the server start
  # afresh under the window manager's first connection.
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  wait_for 20 test -s "$WORK/displayfd" || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$WORK/displayfd")
  wait_for 20 xdpyinfo || fail "no X display"
  openbox >"$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
  wait_for 20 wm_running || fail "openbox did not start: $(cat "$WORK/openbox.log")"
  # openbox announces itself before it manages new windows; give it a moment to settle.
  sleep 1
}

start_game() {
  "$GAME" >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  PIDS+=($GAME_PID)
}

# The id of the visible window whose title is exactly $1, other than the window $2 when given,
# waiting up to 20 s for it.
# Opens "&New settings..." from the keyboard; prints the settings window's id.
open_settings_window() {
  keys alt+o
  sleep 0.3
  keys n
  window_named "Setup :" || fail "the settings window did not appear"
}

window_named() {
  local id=""
  local end=$((SECONDS + 20))
  while [ $SECONDS -lt $end ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-}" | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Whether the window $1 is off the screen (unmapped or gone).
window_hidden() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Starts the game and waits for its splash window, then for the main window that the splash window
# reveals, which gets the focus once the splash window has left; sets SPLASH_WINDOW and MAIN_WINDOW.
open_main_window() {
  start_game
  SPLASH_WINDOW=$(window_named Quorvane) || fail "the splash window did not appear"
  MAIN_WINDOW=$(window_named Quorvane "$SPLASH_WINDOW") || fail "the main window did not appear"
  wait_for 20 window_hidden "$SPLASH_WINDOW" || fail "the splash window did not leave"
  xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || xdotool windowfocus --sync "$MAIN_WINDOW"
  wait_painted "$MAIN_WINDOW" || fail "the main window was not drawn"
}

# Waits up to 10 s until the window shows what it draws: two pictures of it in a row alike, and more
# than its background (a busy machine maps a window before it has drawn it).
wait_painted() {
  local before="" now
  for _ in $(seq 50); do
    import -window "$1" "$WORK/painted.png" 2>/dev/null || true
    now=$(md5sum <"$WORK/painted.png" 2>/dev/null || true)
    if [ "$now" = "$before" ] && [ "$(convert "$WORK/painted.png" -format %k info:)" -gt 2 ]; then return 0; fi
    before=$now
    sleep 0.2
  done
  return 1
}

# Waits up to 10 s for the game to end, and fails unless it ended with exit code 0; $1 says after what.
expect_game_ended() {
  for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game is still running after $1"
  local code=0
  wait "$GAME_PID" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after $1: $(tail -n 5 "$WORK/game.log")"
  echo "ended with exit code 0 after $1"
}

# Keys to the window that has the focus.
keys() { xdotool key --delay 80 "$@"; }

screenshot() { import -window root "$ARTIFACTS/$1.png"; }

# Asks for the solution through the Tools menu from the keyboard and copies it with the Save picture;
# the clipboard's text goes into the file $1, a screenshot of the board into $2.png when given.
copy_solution() {
  keys alt+t
  sleep 0.3
  keys s
  local board x y
  board=$(window_named "Solution :") || fail "the solution window did not appear"
  sleep 0.5
  [ -n "${2:-}" ] && screenshot "$2"
  read -r x y < <(window_origin "$board")
  # The Save picture lies at 99,150, 75 x 35 form pixels, shown at 5/4.
  xdotool mousemove $((x + 171)) $((y + 210)) click 1
  wait_for 20 xclip -o -selection clipboard || fail "nothing on the clipboard"
  xclip -o -selection clipboard > "$1"
}

# Client-area position of a window: "x y".
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# Window ids as the window manager's lists give them (0x...).
hex_id() { printf '0x%x' "$1"; }
# The topmost of the program's windows, and the active one.
top_window() { xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}'; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'; }
# Normal or Iconic.
window_state() { xprop -id "$1" WM_STATE | awk '/window state:/ {print $3}'; }

# Whether the frame of window $1 (its client area and the frame extents that the window manager gives)
# has its centre at the screen's centre, within a pixel.
frame_centred() {
  local x y w h l r t b sw sh
  has_frame() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q =; }
  wait_for 20 has_frame "$1" || { echo "no frame extents" >&2; return 1; }
  read -r x y < <(window_origin "$1")
  read -r w h < <(xwininfo -id "$1" | awk '/  Width:/ {w=$2} /  Height:/ {h=$2} END {print w, h}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
  # Twice the frame's centre against the screen's size.
  local dx=$((2 * (x - l) + l + r + w - sw)) dy=$((2 * (y - t) + t + b + h - sh))
  echo "frame centre off by $dx/2, $dy/2" >&2
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

start_display
