#!/usr/bin/env bash
# Installs what is missing, builds the panel and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
panel_install_deps

build=build
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPANEL_TESTS=OFF -DPANEL_BENCH=OFF
cmake --build "$build" -j "$jobs" --target dsppanel
exec "$build/bin/dsppanel" "$@"
