#!/usr/bin/env bash
# Installs what is missing, builds the panel and starts it. Without a display
# (neither DISPLAY nor WAYLAND_DISPLAY set) it starts the panel under xvfb-run,
# on a virtual screen, and installs xvfb for that.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
headless=
[ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && headless=1
if [ -n "$headless" ]; then
    panel_install_deps xvfb xauth
else
    panel_install_deps
fi

build=build
jobs=$(nproc 2>/dev/null || echo 2)
panel_configure "$build" -DCMAKE_BUILD_TYPE=Release -DPANEL_TESTS=OFF -DPANEL_BENCH=OFF
cmake --build "$build" -j "$jobs" --target dsppanel
if [ -n "$headless" ]; then
    echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): starting the panel under xvfb-run, on a virtual screen."
    exec xvfb-run -a "$build/bin/dsppanel" "$@"
fi
exec "$build/bin/dsppanel" "$@"
