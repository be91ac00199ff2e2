#!/bin/sh
# Redraws resources/image/*.png with tools/make_icons.cpp (Qt Gui, offscreen).
# Usage: tools/make_icons.sh [output-folder]
# A new picture also needs its line in resources/resources.qrc.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../resources/image}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -O1 -fPIC $(pkg-config --cflags Qt5Gui) "$here/make_icons.cpp" -o "$tmp/make_icons" $(pkg-config --libs Qt5Gui)
"$tmp/make_icons" "$out" -platform offscreen
