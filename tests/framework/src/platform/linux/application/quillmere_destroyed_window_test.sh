#!/bin/sh
# Runs the program on a virtual X server of its own and, once frames run, has another client
# destroy its window, as a player's tool might: the server refuses the program's next drawing on
# it, and the program must end as it does when the display goes away: its log lines, status 1,
# no crash and no sanitizer report.
set -u
. "$(dirname "$0")/program_layout.sh"
run_in_scratch_folder "$1"

command -v xdotool >/dev/null || fail "xdotool is missing"
start_own_xvfb "$work"

XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!
wait_until 20 "its first FPS line" grep -q '^FPS: ' "$work/out"

window=$(xdotool search --onlyvisible --name '^Quillmere$' | head -n 1)
[ -n "$window" ] || fail "no visible window named Quillmere"
xdotool windowclose "$window"
within 15 "its end" ended || fail "the program still runs 15 s after its window was destroyed"
wait "$pid"
status=$?
pid=
[ "$status" -eq 1 ] || fail "exit status $status after the window was destroyed, expected 1"
grep -q "The display refused request [0-9.]* with Bad.*: stopping the engine" "$work/err" ||
    fail "no line saying that the display refused a request"
grep -q "; the program ends" "$work/err" || fail "no line saying that the program ends"
if grep -q "AddressSanitizer\|runtime error" "$work/err"; then
    fail "a sanitizer reported an error"
fi
grep "refused request\|the program ends" "$work/err"
