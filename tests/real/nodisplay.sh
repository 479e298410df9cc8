#!/usr/bin/env bash
# Without a display the game says so in one line on standard error and ends with exit code 1: with no
# display named at all, and with one named where no server runs.
set -euo pipefail
GAME=${1:?path of the quorvane executable}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR=$WORK

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check() {
  local name=$1
  shift
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$GAME" >"$WORK/out" 2>"$WORK/err"
  local code=$?
  set -e
  [ "$code" -eq 1 ] || fail "$name: exit code $code"
  [ ! -s "$WORK/out" ] || fail "$name: wrote to standard output: $(cat "$WORK/out")"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$name: not one line: $(cat "$WORK/err")"
  grep -q '^quorvane: No display can be opened' "$WORK/err" || fail "$name: $(cat "$WORK/err")"
  echo "$name: $(cat "$WORK/err")"
}

check "no display named"
# A display number no server of ours uses.
check "no server on the display named" DISPLAY=:4711
