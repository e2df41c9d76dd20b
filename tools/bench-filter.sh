#!/usr/bin/env bash
# Builds the filter benchmark in a release build and runs it: the diagnostic filter and the same
# work done with std::regex over an 80 KB compiler output and make logs of 1 MB and 10 MB. Prints
# megabytes per second of both, their ratio, and how the filter's time grows with the log.
# Arguments go to the benchmark (for example --benchmark_filter=engine).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench
cmake -S benchmarks -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
exec "$build/filter_benchmark" "$@"
