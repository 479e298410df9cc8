#!/usr/bin/env bash
# Sets up and builds the Debian package: build/package/quorvane_<version>_<arch>.deb, installed with
#   sudo apt install ./build/package/quorvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

dir=build/package
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null
cmake --build "$dir"
rm -f "$dir"/quorvane_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$PWD/$dir"/quorvane_*.deb
