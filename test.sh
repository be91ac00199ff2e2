#!/usr/bin/env bash
# Installs what is missing, builds the panel with AddressSanitizer and
# UndefinedBehaviorSanitizer (with Ninja), and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
panel_install_deps xauth

build=build-test
jobs=$(nproc 2>/dev/null || echo 2)
panel_configure "$build" -DCMAKE_BUILD_TYPE=Debug -DPANEL_SANITIZE=ON
cmake --build "$build" -j "$jobs"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "$@"
