#!/bin/sh
# Runs the program on a virtual X server of its own, kills the server under it once frames
# run, and expects the program to end promptly and in order: its log line, the display-lost
# status 1, no crash and no sanitizer report.
set -u
. "$(dirname "$0")/program_layout.sh"
run_in_scratch_folder "$1"

start_own_xvfb "$work"

XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!
wait_until 20 "its first FPS line" grep -q '^FPS: ' "$work/out"

kill -KILL "$xvfb"
xvfb=
within 15 "its end" ended || fail "the program still runs 15 s after its display went away"
wait "$pid"
status=$?
pid=
[ "$status" -eq 1 ] || fail "exit status $status after the display went away, expected 1"
grep -q "The connection to the display was lost: stopping the engine" "$work/err" ||
    fail "no line saying that the display was lost"
grep -q "; the program ends" "$work/err" || fail "no line saying that the program ends"
if grep -q "AddressSanitizer\|runtime error" "$work/err"; then
    fail "a sanitizer reported an error"
fi
grep "display was lost\|the program ends" "$work/err"
