#!/usr/bin/env bash
# Builds the store file's fuzz target with clang (apart from the game's build) and runs it over a fixed
# number of inputs from the seed corpus: no input may crash, leak or take more than a second.
# RUNS=<n> changes the number of inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${1:-$root/build/fuzz}/registry
mkdir -p "$out"
clang=$(command -v clang++-14 || command -v clang++)
"$clang" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/tests/fuzz/registry/RegistryFileFuzzer.cpp" "$root/platform/RegistryFile.cpp" \
  -o "$out/registry_file_fuzzer"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$out/registry_file_fuzzer" -runs="${RUNS:-400000}" -max_total_time=60 -timeout=1 -rss_limit_mb=2048 \
  -dict="$root/tests/fuzz/registry/registry.dict" -artifact_prefix="$out/" -print_final_stats=1 \
  "$work" "$root/tests/fuzz/registry/corpus/registry"
