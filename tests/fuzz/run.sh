#!/usr/bin/env bash
# Runs every fuzz target (the settings store's file parser, the music file's check), each built with
# clang apart from the game and run over a fixed number of inputs.
set -euo pipefail
here=$(dirname "$0")
bash "$here/registry/run.sh"
bash "$here/midi/run.sh"
