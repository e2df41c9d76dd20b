#!/usr/bin/env bash
# Saves a PNG of every page of the settings sheet, in each of its modes, into
# build/windows/screenshots/ (MODE-PAGE.png: project-user.png, file-properties.png, ...; the debug
# page once with each panel, project-debug-simulator.png and project-debug-hardware.png). Runs the
# Windows build under Wine, with a virtual display when there is none, in code page 936.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh all
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target settings_screenshots
out="$PWD/build/windows/screenshots"
rm -rf "$out"
bash cmake/wine-run.sh "$PWD/build/windows/wineprefix" \
    "$PWD/build/windows/tests/bin/settings_screenshots.exe" "$out"
