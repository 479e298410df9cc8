#!/usr/bin/env bash
# The game starts, its main window appears, Enter plays; the screenshot shows the board.
source "$(dirname "$0")/lib.sh"
open_main_window
keys Return
sleep 1
kill -0 "$GAME_PID" || fail "the game ended after Play"
screenshot play
echo "screenshot: $ARTIFACTS/play.png"
