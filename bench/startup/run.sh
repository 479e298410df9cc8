#!/usr/bin/env bash
# The game's start-up against a minimal Qt 6 Widgets program (a window, a label, a menu bar), in pairs
# on an X server of its own with a window manager: the time from the start to the first idle loop, the
# resident memory with the main window shown and the shared libraries mapped; medians and ratios.
# Then, when asked, the CPU time an idle game uses over some seconds.
# Usage: run.sh <build folder, a Release build> [pairs, default 10] [idle seconds, default 0]
set -euo pipefail
build=${1:?build folder}
pairs=${2:-10}
idle=${3:-0}
game=$build/bin/startup_probe
minimal=$build/bin/minimal_qt
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
exec 5>"$work/displayfd"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/displayfd")
openbox >/dev/null 2>&1 &
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1

# One start: "milliseconds resident-KiB libraries".
run() {
  local start out
  start=$(date +%s%N)
  out=$("$1" 2>/dev/null)
  awk -v start="$start" '/idle_at_ns/ {ms = ($2 - start) / 1e6} /rss_kib/ {rss = $2} /libraries/ {libs = $2}
    END {printf "%.1f %d %d\n", ms, rss, libs}' <<<"$out"
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

run "$game" >/dev/null # warm the file cache
run "$minimal" >/dev/null
: >"$work/game" >"$work/minimal"
for pair in $(seq "$pairs"); do
  # Each pair in the other order than the one before.
  if [ $((pair % 2)) -eq 1 ]; then
    run "$game" >>"$work/game"
    run "$minimal" >>"$work/minimal"
  else
    run "$minimal" >>"$work/minimal"
    run "$game" >>"$work/game"
  fi
done

printf "%-22s %10s %10s %8s   (medians of %d pairs)\n" "" game minimal ratio "$pairs"
for column in 1 2 3; do
  name=$(echo "start-up ms|resident MiB|mapped libraries" | cut -d'|' -f$column)
  g=$(awk -v c=$column '{print $c}' "$work/game" | median)
  m=$(awk -v c=$column '{print $c}' "$work/minimal" | median)
  if [ "$column" -eq 2 ]; then g=$(awk -v v="$g" 'BEGIN {print v / 1024}'); m=$(awk -v v="$m" 'BEGIN {print v / 1024}'); fi
  awk -v n="$name" -v g="$g" -v m="$m" 'BEGIN {printf "%-22s %10.1f %10.1f %8.3f\n", n, g, m, g / m}'
done
echo "each run (game: ms KiB libraries):" $(tr '\n' ';' <"$work/game")
echo "each run (minimal):" $(tr '\n' ';' <"$work/minimal")

if [ "$idle" -gt 0 ]; then
  "$game" "$idle" 2>/dev/null | grep -E 'idle_cpu|rss_after'
fi
