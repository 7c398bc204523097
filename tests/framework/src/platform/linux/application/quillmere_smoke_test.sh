#!/bin/sh
# Starts the program, waits for its first frames-per-second line, sends the close request
# (SIGTERM) and expects a clean exit. Needs an X display.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/program_layout.sh"
lay_out_program "$program" "$work"
use_built_data "$program" "$work"

fail() {
    echo "$1"
    cat "$work/err"
    exit 1
}

XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!
tries=0
until grep -q '^FPS: ' "$work/out"; do
    if ! kill -0 "$pid" 2>/dev/null; then
        fail "the program ended before its first FPS line"
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 200 ]; then
        kill -KILL "$pid"
        fail "no FPS line within 20 s"
    fi
    sleep 0.1
done

kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after the close request"
cat "$work/out"
