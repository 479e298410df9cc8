#!/usr/bin/env bash
# Installs what building, playing and testing Quorvane need on Debian 12, skipping what is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config        # compiler and build
  clang-format                            # the format check of the sources (scripts/format.sh)
  qt6-base-dev libxcb1-dev                # windows, widgets, clipboard, cursors; the X connection's flush, frame extents
  libfluidsynth-dev timgm6mb-soundfont    # the background music and its General MIDI soundfont
  fonts-liberation2 fonts-dejavu-core     # the fonts the windows name (Arial, Times New Roman)
  libgtest-dev libbenchmark-dev           # tests and benchmarks
  locales                                 # the locale sources the name box's tests build their locales from
  clang libclang-rt-14-dev                # the fuzz targets (libFuzzer), built apart from the game
  xvfb openbox xdotool xclip x11-utils imagemagick  # tests of the real program on an X server
  libx11-dev libxfixes-dev                # the tests' probe of the screen's cursor and pixels
  dpkg-dev desktop-file-utils appstream   # the Debian package and the checks of what it installs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
