#!/usr/bin/env bash
# Start-up time to the first idle loop, resident memory with the main window shown, and CPU over
# idle seconds, on an X server of its own. Usage: run.sh <build folder> [idle seconds, default 60]
set -euo pipefail
build=${1:?build folder}
idle=${2:-60}
probe=$build/bin/startup_probe
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
Xvfb :77 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=:77 XDG_RUNTIME_DIR=$work
sleep 1
openbox >/dev/null 2>&1 &
sleep 1
"$probe" >/dev/null 2>&1 # warm the file cache once
for run in 1 2 3 4 5; do
  start=$(date +%s%N)
  idle_at=$("$probe" 2>/dev/null | awk '/idle_at_ns/ {print $2}')
  echo "startup_ms $(( (idle_at - start) / 1000000 ))"
done
"$probe" "$idle" 2>/dev/null | grep -E 'rss|cpu'
