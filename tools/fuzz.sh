#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (all, or the ones named) for SECONDS each (default 60),
# several at a time, each starting from its saved corpus in fuzz/corpus/<target>/, and prints how
# many inputs each ran clean. --runs=N stops a target after N inputs instead (with SECONDS too,
# whichever comes first); --fork=N fuzzes each target in N processes (libFuzzer's fork mode), for
# the slow ones. With --save, the inputs that reached new code are merged into the saved corpus,
# which the ordinary test run replays.
#
#   tools/fuzz.sh [SECONDS] [--runs=N] [--fork=N] [--save] [TARGET...]
#
# The project is configured with clang in build/fuzz, every library instrumented (VEXA_FUZZ).
# The targets share all cores but four (FUZZ_CORES sets how many they use). An input that runs
# longer than 10 seconds is a hang (FUZZ_TIMEOUT sets another limit, for a machine that is busy
# with other work).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [SECONDS] [--runs=N] [--fork=N] [--save] [TARGET...]" >&2
    echo "targets: $(all_targets | tr '\n' ' ')" >&2
    exit 2
}
all_targets() {
    for source in fuzz/*_fuzzer.cpp; do
        basename "$source" _fuzzer.cpp
    done
}

seconds=
runs=-1  # libFuzzer's "no limit"
fork=0
save=0
targets=()
for arg in "$@"; do
    case "$arg" in
        --save) save=1 ;;
        --runs=*) runs="${arg#--runs=}"; [[ "$runs" =~ ^[0-9]+$ ]] || usage ;;
        --fork=*) fork="${arg#--fork=}"; [[ "$fork" =~ ^[1-9][0-9]*$ ]] || usage ;;
        ''|-*) usage ;;
        *[!0-9]*) [ -f "fuzz/${arg}_fuzzer.cpp" ] || usage; targets+=("$arg") ;;
        *) seconds="$arg" ;;
    esac
done
if [ -z "$seconds" ]; then
    # --runs alone runs without a time limit (libFuzzer's 0).
    if [ "$runs" -ge 0 ]; then seconds=0; else seconds=60; fi
fi
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(all_targets)
fi

command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (Debian: clang libclang-rt-14-dev)" >&2; exit 2; }

build=build/fuzz
timeout=${FUZZ_TIMEOUT:-10}
cores=${FUZZ_CORES:-$(( $(nproc) > 5 ? $(nproc) - 4 : 1 ))}
mkdir -p "$build"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
           -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_FUZZ=ON -DVEXA_TESTS=OFF &&
       cmake --build "$build" -j "$cores" --target "${targets[@]/%/_fuzzer}"; } \
       >"$build/build.log" 2>&1; then
    cat "$build/build.log" >&2
    exit 1
fi
jobs=$(( fork > 0 ? cores / fork : cores ))
jobs=$(( jobs > 0 ? jobs : 1 ))
modes=()
# Fork mode would pass over hangs and memory faults; here they stop the target as crashes do.
[ "$fork" -gt 0 ] && modes=(-fork="$fork" -ignore_timeouts=0 -ignore_ooms=0 -ignore_crashes=0)

# One target: runs it, then (with --save) merges what it found. Its verdict goes to a file.
fuzz_one() {
    local target=$1 found="$build/found-$1" log="$build/$1.log" dict=() start=$SECONDS
    mkdir -p "$found" "fuzz/corpus/$target"
    [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
    if "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
            "${modes[@]}" "${dict[@]}" -artifact_prefix="$build/$target-" -timeout="$timeout" \
            "$found" "fuzz/corpus/$target" >"$log" 2>&1; then
        # The count of a single process, or of all the processes of fork mode: at -runs its last
        # line, at the time limit its last status line.
        local executed
        executed=$(sed -n -e 's/^stat::number_of_executed_units: *//p' \
                          -e 's/^INFO: fuzzed for \([0-9]*\) iterations.*/\1/p' \
                          -e 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -n 1)
        echo "$target: ${executed:-?} inputs ran clean in $((SECONDS - start)) s" \
            >"$build/$target.verdict"
    else
        {
            echo "$target: FAULT; see $log"
            grep -E '^(==[0-9]+==|SUMMARY|fuzz check failed|artifact_prefix|Test unit written)' "$log" || true
        } >"$build/$target.verdict"
        return 1
    fi
    if [ "$save" -eq 1 ]; then
        "$build/fuzz/${target}_fuzzer" -merge=1 "fuzz/corpus/$target" "$found" >>"$log" 2>&1
        echo "$target: saved corpus now holds $(ls "fuzz/corpus/$target" | wc -l) inputs" \
            >>"$build/$target.verdict"
    fi
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    rm -f "$build/$target.verdict"
    fuzz_one "$target" &
done
wait || true

status=0
for target in "${targets[@]}"; do
    if [ -f "$build/$target.verdict" ]; then
        cat "$build/$target.verdict"
    else
        echo "$target: no verdict; see $build/$target.log"
    fi
    grep -q 'ran clean' "$build/$target.verdict" 2>/dev/null || status=1
done
exit "$status"
