#!/usr/bin/env bash
# Ctrl+Alt+X ends the game at once with exit code 0, also while a countdown runs.
source "$(dirname "$0")/lib.sh"
open_main_window
keys Return
sleep 1.5
keys ctrl+alt+x
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game is still running"
set +e
wait "$GAME_PID"
code=$?
set -e
[ "$code" -eq 0 ] || fail "exit code $code"
echo "ended with exit code 0"
