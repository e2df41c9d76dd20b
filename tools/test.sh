#!/usr/bin/env bash
# Builds both presets and runs every test: natively, natively under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build under Wine. Installs what the machine lacks.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh all

jobs=$(nproc)
for preset in native native-sanitize windows; do
    echo "=== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
