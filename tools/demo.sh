#!/usr/bin/env bash
# The main job: builds the reference host, the plug-in and the stand-ins, then builds the example
# project examples/blinky with them (its ring-buffer library first) in a copy under build/demo,
# and builds it once more to show that an up-to-date project starts no tool.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh native
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)"

lodestar="$PWD/build/native/stage/lodestar"
work="$PWD/build/demo"
rm -rf "$work"
mkdir -p "$work"
cp -r examples/blinky "$work/"
cd "$work/blinky"

run() { echo "\$ lodestar $*"; "$lodestar" "$@"; }
(cd ringbuf && run ringbuf.prj build)
run blinky.prj build
echo
run blinky.prj build
echo
echo "Outputs in $work/blinky/Debug:"
ls Debug
