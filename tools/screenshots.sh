#!/bin/sh
# Renders the main window, every mixer page and the EQ window with simulated units on
# 127.0.0.1 into PNG files:  tools/screenshots.sh <output folder>
# Runs under Xvfb when it is there (installed on Debian when missing), offscreen otherwise.
set -eu
out=${1:?usage: tools/screenshots.sh <output folder>}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-screenshots"

if ! command -v xvfb-run >/dev/null 2>&1 && command -v apt-get >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y xvfb xauth || echo "xvfb not installed; rendering offscreen"
fi

cmake -S "$root" -B "$build" -G Ninja -DZOR_BUILD_TESTS=ON -DZOR_BUILD_TOOLS=ON
cmake --build "$build" --target zor-screenshots

mkdir -p "$out"
if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tools/screenshots/zor-screenshots" "$out"
else
    QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/zor-screenshots" "$out"
fi
