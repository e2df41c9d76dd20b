#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARG...]
#
# CTest starts several programs at a time, so everything they share is set up under one lock,
# PREFIX.lock:
# - the Wine prefix, created once (a prefix whose creation was cut short is made again);
# - without a DISPLAY, one virtual X server for all of them. Each run holds PREFIX.users shared for
#   as long as it (and the Wine server it starts) lives; a watcher started with the X server ends it
#   once nobody holds that lock any more, so no X server outlives the test run for long, and none
#   goes away under a program that still uses it.
# Programs run in code page 936 (zh_CN.UTF-8) and with Wine's own messages switched off.
set -euo pipefail

prefix="$1"; shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8
lock="$prefix.lock"
users="$prefix.users"
xstate="$prefix.display"
mkdir -p "$(dirname "$prefix")"

# The display number of the shared X server when it is still the one recorded, else nothing.
recorded_display() {
    local display pid
    [ -f "$xstate" ] || return 0
    read -r display pid < "$xstate" || return 0
    [ -n "$display" ] && [ -n "$pid" ] && [ -S "/tmp/.X11-unix/X$display" ] || return 0
    # The recorded process must still be that X server, and not one that has ended.
    [ "$(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | cut -d' ' -f1)" = Xvfb ] || return 0
    [ "$(cut -d' ' -f3 < "/proc/$pid/stat" 2>/dev/null)" != Z ] || return 0
    echo "$display"
}

# Starts the shared X server and its watcher; prints the display number.
start_display() {
    local ready pid display
    ready=$(mktemp "$prefix.xready.XXXXXX")
    # A session of its own: a test that CTest kills takes neither the server nor the watcher along.
    setsid Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp \
        7>"$ready" </dev/null >/dev/null 2>&1 8>&- 9>&- &
    pid=$!
    for _ in $(seq 200); do
        [ -s "$ready" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    display=$(tr -dc 0-9 < "$ready")
    rm -f "$ready"
    [ -n "$display" ] || { echo "wine-run.sh: the virtual X server did not start" >&2; return 1; }
    echo "$display $pid" > "$xstate"
    setsid bash -c '
        lock=$1 users=$2 xstate=$3 pid=$4
        while [ -d "/proc/$pid" ] && [ "$(cut -d" " -f3 < "/proc/$pid/stat")" != Z ]; do
            sleep 3
            if ( flock -n 9 && flock -x -n 8 && kill "$pid" && rm -f "$xstate" ) \
                9>"$lock" 8>"$users"; then
                break
            fi
        done' wine-run-watcher "$lock" "$users" "$xstate" "$pid" \
        </dev/null >/dev/null 2>&1 8>&- 9>&- &
    echo "$display"
}

exec 9>"$lock"
flock 9

if [ ! -f "$prefix/.ready" ]; then
    wineserver -k 2>/dev/null 9>&- || true
    rm -rf "$prefix"
    wineboot -i >/dev/null 2>&1 9>&- || true
    wineserver -w 9>&- || true
    [ -f "$prefix/system.reg" ] || { echo "wine-run.sh: could not create $prefix" >&2; exit 1; }
    touch "$prefix/.ready"
fi

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    display=$(recorded_display)
    [ -n "$display" ] || display=$(start_display)
    export DISPLAY=":$display"
fi

# Held by Wine and the Wine server it starts, which inherit the descriptor.
exec 8>"$users"
flock -s 8
exec 9>&-

exec wine "$@"
