#!/usr/bin/env bash
# Stresses lodestar's lock and safe save on the project file with the staged native build, and
# prints what it measured:
#   1. ROUNDS rounds of WRITERS concurrent "set"s on one project: every change must be kept;
#   2. a rebuild of examples/blinky with SETS_DURING_BUILD "set"s started while it runs: every
#      change and the build's own must be kept;
#   3. KILLS runs of "set" on a project of about 4 MB, each killed with SIGKILL at a random moment
#      of its run (every other one near its end, where the save is): the file must always be whole
#      and hold the last change that was made, and the next save must remove what a killed save
#      left behind.
# Not part of tools/test.sh (it takes a minute or two); build the native preset first:
#   cmake --preset native && cmake --build --preset native
# Usage: tools/stress-project-file.sh [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."

L="$PWD/build/native/stage/lodestar"
[ -x "$L" ] || { echo "no staged lodestar at $L; build the native preset first" >&2; exit 2; }
KILLS="${1:-300}"
ROUNDS=3
WRITERS=50
SETS_DURING_BUILD=20

work=$(mktemp -d "${TMPDIR:-/tmp}/lodestar-stress.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LODESTAR_REGISTRY="$work/registry.txt"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
now_ms() { date +%s%3N; }
leftovers() { find "$1" -maxdepth 1 -name "$2.tmp*" | wc -l; }
# start_sets PROJECT PREFIX COUNT: COUNT "set"s of PREFIX<i> to v<i> in the background, their
# pids in pids and their messages in err.<i>.
start_sets() {
    pids=()
    for i in $(seq "$3"); do
        "$L" "$1" set project "$2$i" "v$i" 2>"err.$i" &
        pids+=($!)
    done
}
# lost_sets PROJECT PREFIX COUNT: how many of those sets the project does not hold.
lost_sets() {
    local lost=0 i
    for i in $(seq "$3"); do
        [ "$("$L" "$1" get project "$2$i" 2>/dev/null)" = "v$i" ] || lost=$((lost + 1))
    done
    echo "$lost"
}

echo "== 1. $ROUNDS rounds of $WRITERS concurrent sets"
cd "$work"
"$L" c.prj new Debug
for round in $(seq "$ROUNDS"); do
    start=$(now_ms)
    start_sets c.prj "R${round}K" "$WRITERS"
    bad=0
    for pid in "${pids[@]}"; do wait "$pid" || bad=$((bad + 1)); done
    took=$(($(now_ms) - start))
    waited=$(cat err.* | grep -c "waiting for it" || true)
    lost=$(lost_sets c.prj "R${round}K" "$WRITERS")
    echo "round $round: $WRITERS sets in $took ms, $bad failed, $waited waited, $lost lost," \
         "$(leftovers . c.prj) temporary files"
    [ "$bad" -eq 0 ] && [ "$lost" -eq 0 ] || fail "round $round lost or failed sets"
    rm -f err.*
done

echo "== 2. a rebuild of blinky with $SETS_DURING_BUILD sets while it runs"
cp -r "$OLDPWD/examples/blinky" "$work/"
cd "$work/blinky"
(cd ringbuf && "$L" ringbuf.prj build >/dev/null)
"$L" blinky.prj set 'file:src\main.c' Dependency-check 0 >/dev/null
start=$(now_ms)
"$L" blinky.prj rebuild >build.out 2>&1 &
build=$!
sleep 0.2
start_sets blinky.prj During "$SETS_DURING_BUILD"
bad=0
wait "$build" || fail "the rebuild failed: $(tail -3 build.out)"
for pid in "${pids[@]}"; do wait "$pid" || bad=$((bad + 1)); done
took=$(($(now_ms) - start))
waited=$(cat err.* | grep -c "waiting for it" || true)
lost=$(lost_sets blinky.prj During "$SETS_DURING_BUILD")
prerequisites=$("$L" blinky.prj show 'file:src\main.c' | grep -c '"name": "Dependency"' || true)
echo "rebuild and $SETS_DURING_BUILD sets in $took ms: $bad failed, $waited waited for the build," \
     "$lost lost; main.c keeps $prerequisites prerequisites"
[ "$bad" -eq 0 ] && [ "$lost" -eq 0 ] || fail "sets during the build were lost or failed"
[ "$prerequisites" -gt 0 ] || fail "the build's prerequisites were lost"
rm -f err.*

echo "== 3. $KILLS sets killed at random moments"
cd "$work"
pad=$(printf '%020000d' 0)
{
    printf '{\n  "name": "LodestarProject",\n  "attributes": {\n'
    for i in $(seq 200); do
        printf '    "Pad%d": "%s",\n' "$i" "$pad"
    done
    printf '    "Counter": "0"\n  },\n  "children": []\n}\n'
} >big.prj
size=$(stat -c %s big.prj)
"$L" big.prj show >/dev/null || fail "the generated project cannot be read"
# How long a set runs without a kill, to spread the kills over the whole run.
start=$(now_ms)
for i in 1 2 3 4 5; do "$L" big.prj set project Counter 0; done
run_ms=$((($(now_ms) - start) / 5))
committed=0
killed=0
finished=0
broken=0
stale=0
left=0
most=0
for i in $(seq "$KILLS"); do
    "$L" big.prj set project Counter "$i" 2>/dev/null &
    pid=$!
    # Every other kill falls near the end of the run, where the save is.
    if [ $((i % 2)) -eq 0 ]; then from=0; span=120; else from=80; span=30; fi
    sleep "$(awk -v r="$RANDOM" -v t="$run_ms" -v from="$from" -v span="$span" \
        'BEGIN { printf "%.4f", (from + r / 32767 * span) / 100 * t / 1000 }')"
    if kill -9 "$pid" 2>/dev/null; then
        killed=$((killed + 1))
    fi
    status=0
    wait "$pid" 2>/dev/null || status=$?
    value=$("$L" big.prj get project Counter 2>/dev/null) || { broken=$((broken + 1)); continue; }
    if [ "$status" -eq 0 ]; then
        finished=$((finished + 1))
        [ "$value" = "$i" ] || stale=$((stale + 1))
    elif [ "$value" != "$i" ] && [ "$value" != "$committed" ]; then
        stale=$((stale + 1))
    fi
    committed=$value
    count=$(leftovers . big.prj)
    [ "$count" -gt 0 ] && left=$((left + 1))
    [ "$count" -gt "$most" ] && most=$count
done
before=$(leftovers . big.prj)
"$L" big.prj set project Counter final
after=$(leftovers . big.prj)
echo "project of $size bytes, a set runs about $run_ms ms: $killed of $KILLS killed while they" \
     "ran, $finished finished first; $broken times the file was not whole, $stale times it held" \
     "neither the last change nor the one before; a killed save left a temporary file $left" \
     "times, at most $most at a time, $before before the last save, $after after it"
[ "$broken" -eq 0 ] || fail "the project file was not whole $broken times"
[ "$stale" -eq 0 ] || fail "a change was lost $stale times"
[ "$after" -eq 0 ] || fail "$after temporary files were left"

if [ "$failures" -eq 0 ]; then
    echo "all held"
else
    echo "$failures checks failed"
    exit 1
fi
