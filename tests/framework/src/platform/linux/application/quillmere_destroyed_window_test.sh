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
expect_display_end "its window was destroyed" "The display refused request [0-9]*\.[0-9]* with Bad.*"
