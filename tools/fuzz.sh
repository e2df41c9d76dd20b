#!/usr/bin/env bash
# Runs the fuzzers of the regular-expression engine and the diagnostic filter for SECONDS each
# (default 60), starting from the saved corpus in fuzz/corpus/. Prints how many inputs each ran
# clean. With --save, the inputs that reached new code are merged into the saved corpus, which the
# ordinary test run replays.
#
#   tools/fuzz.sh [SECONDS] [--save]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
save=0
for arg in "$@"; do
    case "$arg" in
        --save) save=1 ;;
        ''|*[!0-9]*) echo "usage: $0 [SECONDS] [--save]" >&2; exit 2 ;;
        *) seconds="$arg" ;;
    esac
done

command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (Debian: clang libclang-rt-14-dev)" >&2; exit 2; }

build=build/fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

status=0
for target in regexp filter; do
    found="$build/found-$target"
    mkdir -p "$found"
    log="$build/$target.log"
    if "$build/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
            -dict="fuzz/$target.dict" -artifact_prefix="$build/$target-" -timeout=10 \
            "$found" "fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        echo "$target: ${runs:-?} inputs ran clean in ${seconds} s"
    else
        echo "$target: FAULT after $(grep -c '^#' "$log" || true) progress lines; see $log" >&2
        grep -E '^(==|SUMMARY|artifact_prefix|Test unit written)' "$log" >&2 || true
        status=1
        continue
    fi
    if [ "$save" -eq 1 ]; then
        "$build/${target}_fuzzer" -merge=1 "fuzz/corpus/$target" "$found" >>"$log" 2>&1
        echo "$target: saved corpus now holds $(ls "fuzz/corpus/$target" | wc -l) inputs"
    fi
done
exit "$status"
