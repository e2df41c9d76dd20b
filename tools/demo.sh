#!/usr/bin/env bash
# The main job for now: builds the reference host and the plug-in, creates a project with two
# configurations and a few files, renames and removes a configuration, and shows the project.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh native
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target lodestar VexaGccSetting

lodestar="$PWD/build/native/stage/lodestar"
work="$PWD/build/demo"
rm -rf "$work"
mkdir -p "$work/src"
cd "$work"
printf 'int main(void) { return 0; }\n' > src/main.c
printf '#define LED 1\n' > src/led.h

run() { echo "\$ lodestar $*"; "$lodestar" "$@"; }
run --device VX300 demo.prj new Debug
run demo.prj config add Release
run demo.prj group add Sources
run demo.prj file add src/main.c --group Sources
run demo.prj file add src/led.h --group Sources
run demo.prj config add Test
run demo.prj config rename Release Final
run demo.prj config remove Test
run demo.prj show
