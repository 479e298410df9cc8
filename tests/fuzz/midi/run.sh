#!/usr/bin/env bash
# Fuzzes the music file's structure check with libFuzzer, built with clang apart from the game, for a
# fixed number of inputs from a fixed seed. Usage: run.sh [output folder] [inputs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${1:-$root/build/fuzz}/midi
runs=${2:-1000000}
mkdir -p "$out"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/tests/fuzz/midi/MidiFuzz.cpp" "$root/platform/media/MidiFile.cpp" \
  "$root/platform/HostFiles.cpp" -o "$out/midi_fuzz"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
# Seeds: one track of format 0; two tracks of format 1 with a chunk of another type between them.
track='MTrk\0\0\0\015\0\220\074\144\203\140\200\074\100\0\377\057\0'
printf "MThd\0\0\0\06\0\0\0\01\01\340$track" >"$corpus/format0.mid"
printf "MThd\0\0\0\06\0\01\0\02\0\140${track}XFIH\0\0\0\02ab$track" >"$corpus/format1.mid"
"$out/midi_fuzz" -runs="$runs" -seed=1 -max_len=512 -max_total_time=30 -artifact_prefix="$out/" \
  -print_final_stats=1 "$corpus"
