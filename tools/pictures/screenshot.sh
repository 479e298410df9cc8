#!/usr/bin/env bash
# Takes the screenshot that the desktop's software centres show: the main window at twice its size,
# a puzzle under way, on an X server of its own. Needs xvfb, openbox, xdotool, x11-utils, imagemagick.
#   bash tools/pictures/screenshot.sh build/release/bin/quorvane [resources/desktop/screenshot.png]
set -euo pipefail
game=$(realpath "${1:?path of the quorvane executable}")
out=${2:-$(dirname "$0")/../../resources/desktop/screenshot.png}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

until_ok() { for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
until_ok test -s "$work/display"
export DISPLAY=:$(head -n1 "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
until_ok xprop -root _NET_SUPPORTING_WM_CHECK
sleep 1
QT_SCALE_FACTOR=2 "$game" >/dev/null 2>&1 &
pids+=($!)
until_ok xdotool search --onlyvisible --name '^ ?Quorvane ?$'
window=$(xdotool search --onlyvisible --name '^ ?Quorvane ?$' | head -n1)
xdotool windowactivate --sync "$window"
xdotool key Return
sleep 3
import -window "$window" -strip "$out"
echo "$out: $(identify -format '%wx%h' "$out")"
