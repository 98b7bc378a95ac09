#!/bin/sh
# Renders the main window, every mixer page, the clear-presets questions and the EQ window
# with simulated units on 127.0.0.1 into PNG files:  tools/screenshots.sh <output folder>
# Under Xvfb (installed on Debian when missing) it renders twice: <output>/normal on a
# 1920x1080 screen and <output>/small on a 1024x768 screen, where the mixer window scales
# itself down. Without Xvfb it renders offscreen (an 800x600 screen) into <output>/small.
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

driver="$build/tools/screenshots/zor-screenshots"
if command -v xvfb-run >/dev/null 2>&1; then
    # The X platform must be named: the driver's throw-away world picks offscreen otherwise.
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24" "$driver" "$out/normal"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$driver" "$out/small"
else
    QT_QPA_PLATFORM=offscreen "$driver" "$out/small"
fi
