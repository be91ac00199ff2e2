#!/usr/bin/env bash
# Installs the Debian packages the panel needs to build, test and run, and nothing
# when they are all present already, and configures a build folder. Sourced by
# run.sh and test.sh.
#
# Fonts: the panel asks for a Chinese sans-serif font that Linux lacks and picks
# the closest installed one itself. WenQuanYi Zen Hei (7.5 MB) is that font: its
# Latin letters are narrow enough for the form's fixed sizes and it draws "℃".
# WenQuanYi Micro Hei is the second choice; DejaVu Sans supplies symbols the
# Chinese fonts lack. (Noto Sans CJK would do too, but is 57 MB.) Liberation Sans
# stands in for "Arial", which two forms name, with the same letter widths.
panel_install_deps() {
    local wanted=(cmake ninja-build make g++ qtbase5-dev libqt5serialport5-dev qttools5-dev-tools qttools5-dev
                  fonts-wqy-zenhei fonts-wqy-microhei fonts-dejavu-core fonts-liberation "$@")
    local missing=()
    local p
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# panel_configure <folder> <cmake options...>
# Configures <folder> with Ninja when it is new; a folder already configured keeps
# the generator it was made with (CMake cannot switch a folder to another one).
panel_configure() {
    local build=$1
    shift
    local generator=(-G Ninja)
    if [ -f "$build/CMakeCache.txt" ]; then
        generator=()
        local cached
        cached=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
        [ "$cached" = Ninja ] || echo "$build was configured for $cached and keeps it (remove $build to build with Ninja)"
    fi
    cmake -S . -B "$build" "${generator[@]}" "$@"
}
