#!/usr/bin/env bash
# Builds the filter benchmark in a release build and runs it: the diagnostic filter and the same
# work done with RE2 and with std::regex over an 80 KB compiler output and make logs of 1 MB and
# 10 MB, beside memchr's pass over the same text. Prints megabytes per second of each, the ratios,
# and how the filter's time grows with the log. Installs RE2 (libre2-dev) when it is missing.
# Arguments go to the benchmark (for example --benchmark_filter=engine).
set -euo pipefail
cd "$(dirname "$0")/.."

dpkg-query -W -f='${Status}' libre2-dev 2>/dev/null | grep -q 'install ok installed' || {
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y -q --no-install-recommends libre2-dev pkg-config >/dev/null
}

build=build/bench
# The build's output only when it fails.
mkdir -p build
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_TESTS=OFF &&
       cmake --build "$build" --target filter_benchmark; } >"$build.log" 2>&1; then
    cat "$build.log" >&2
    exit 1
fi
exec "$build/benchmarks/filter_benchmark" "$@"
