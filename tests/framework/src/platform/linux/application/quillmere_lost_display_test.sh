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
expect_display_end "its display went away" "The connection to the display was lost"
