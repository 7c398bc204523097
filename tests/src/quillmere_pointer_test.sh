#!/bin/sh
# The pointer on the real program, under a 1280 x 1024 virtual X server of its own: the game
# leaves the pointer where it was when it starts and draws its cursor there; a jump onto the
# screen's centre and a click there count on the centre (the main menu's options button), not
# where the pointer was before (the credits button); and a jump onto the top-left corner moves
# the drawn cursor there. The window system drops motions that end where it last warped the
# pointer, which was the centre and is now outside the window.
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
run_in_scratch_folder "$1"

command -v xdotool >/dev/null || fail "xdotool is missing"
command -v import >/dev/null || fail "ImageMagick is missing"
start_own_xvfb "$work"

start_x=1000 start_y=300
xdotool mousemove "$start_x" "$start_y"
XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!

. "$(dirname "$0")/page_probes.sh"

# cursor_at <x> <y>: whether the game's drawn cursor stands with its hot spot there: the cream of
# its arrow a little below and right of the hot spot.
cursor_at() {
    pixel $(($1 + 6)) $(($2 + 12)) | { read -r red green blue && [ "$red" -gt 225 ] &&
        [ "$green" -gt 210 ] && [ "$blue" -gt 170 ] && [ "$blue" -lt 215 ]; }
}

pointer_is() {
    [ "$(xdotool getmouselocation | cut -d ' ' -f 1-2)" = "x:$1 y:$2" ]
}

wait_for_landing_page
pointer_is "$start_x" "$start_y" ||
    fail "the game moved the pointer from ($start_x, $start_y): $(xdotool getmouselocation)"
cursor_at "$start_x" "$start_y" || { keep_screen "start cursor"; fail "no cursor drawn where the pointer started"; }

click 640 760
wait_for "main menu" 640 399
# Onto the credits button, then a jump onto the centre, on the options button, and a click.
xdotool mousemove 640 608
sleep 0.5
xdotool mousemove 640 512 click 1
# The options page: its back plate, below the menu's plates.
wait_for "options page" 400 790

# A jump onto the top-left corner, from the page's title once the cursor stands there.
xdotool mousemove 640 300
within -every 0.5 30 "the drawn cursor on the title" cursor_at 640 300 ||
    { keep_screen "title cursor"; fail "the drawn cursor did not reach the title within 30 s"; }
xdotool mousemove 0 0
within -every 0.5 30 "the drawn cursor at the corner" cursor_at 0 0 ||
    { keep_screen "corner cursor"; fail "the drawn cursor did not follow a jump onto the corner within 30 s"; }

! grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/err" || fail "a sanitizer report"
echo "the pointer stayed where it started; the centre and the corner were heard"
