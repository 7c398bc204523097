#!/bin/sh
# Without a display the program stops at start-up with one line that says so and how to run it
# under a virtual one, and a non-zero status: no windowing errors, no assertion, no crash.
set -u
. "$(dirname "$0")/program_layout.sh"
run_in_scratch_folder "$1"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" \
    >"$work/out" 2>"$work/err" || status=$?

[ "$status" -eq 1 ] || fail "status $status, expected 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on the error stream"
grep -qF "[FATAL - " "$work/err" || fail "the line is not at FATAL level"
grep -qF "Cannot start: no display could be opened (DISPLAY is not set)" "$work/err" ||
    fail "the line does not say that no display could be opened"
grep -qF "xvfb-run -a $work/bin/quillmere" "$work/err" ||
    fail "the line does not say how to run the program without a screen"
echo "without a display the program stops with one line"
