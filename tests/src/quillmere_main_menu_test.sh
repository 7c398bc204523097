#!/bin/sh
# Plays the start of the game as a player would, on a 1280 x 1024 virtual X server of its own:
# the logos run, the landing page's continue button leads to the main menu, whose quit button
# ends the program cleanly. The two buttons stand at fixed places of the centred 1024 x 768
# design; the clicks repeat until the program ends, since only the main menu's quit button can
# end it. With QUILLMERE_SCREENSHOTS set to a folder, the screen is saved there before each quit
# click, so the last picture, "screen.png", shows the main menu (needs xwd and ImageMagick).
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
run_in_scratch_folder "$1"

command -v xdotool >/dev/null || fail "xdotool is missing"
start_own_xvfb "$work"

XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!

# The design's origin is at (128, 128): continue at (512, 632), quit at (512, 572) of it.
continue_x=640 continue_y=760 quit_x=640 quit_y=700
# quit_clicked: whether the program has ended; while it runs, clicks continue and then quit.
quit_clicked() {
    ended && return
    xdotool mousemove "$continue_x" "$continue_y" click 1
    # Past the landing page's exit and the menu's fade-in, so that a picture shows the menu.
    sleep 2
    if [ -n "${QUILLMERE_SCREENSHOTS:-}" ]; then
        xwd -root -silent | convert xwd:- "$QUILLMERE_SCREENSHOTS/screen.png"
    fi
    xdotool mousemove "$quit_x" "$quit_y" click 1
    false
}
read_clock
started=$clock
wait_until -every 1 90 "the main menu's quit button ended the program" quit_clicked
read_clock
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status after the quit button"
! grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/err" || fail "a sanitizer report"
echo "the main menu's quit button ended the program after about $((clock - started)) s"
