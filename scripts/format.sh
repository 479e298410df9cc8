#!/usr/bin/env bash
# Formats the C++ sources with clang-format and .clang-format; --check only reports what differs and
# fails when anything does.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
