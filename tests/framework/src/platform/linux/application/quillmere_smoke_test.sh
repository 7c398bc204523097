#!/bin/sh
# Starts the program, waits for its first frames-per-second line, sends the close request
# (SIGTERM) and expects a clean exit. Needs an X display.
set -u
. "$(dirname "$0")/program_layout.sh"
run_in_scratch_folder "$1"

XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!
wait_until 20 "its first FPS line" grep -q '^FPS: ' "$work/out"

kill -TERM "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status after the close request"
cat "$work/out"
