#!/bin/sh
# Plays level 1 as a player would, on the real program under a 1280 x 1024 virtual X server of
# its own: from the main menu to a new profile, the level selection, the loading page and the
# level; drags the level's one apparatus from the stock to the middle of the level (its
# reference solution), waits for the tally and reads the booked result back from the save file;
# then the tally's continue leads back to the level selection. The main menu's click and the
# drag's press are made while the game is held, as in a slow frame, and must count where they
# were made. Each page is recognised by a brass plate at a place of the centred 1024 x 768 design
# that only that page covers. With QUILLMERE_SCREENSHOTS set to a folder, a picture of each page
# is kept there.
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
run_in_scratch_folder "$1"

command -v xdotool >/dev/null || fail "xdotool is missing"
command -v import >/dev/null || fail "ImageMagick is missing"
start_own_xvfb "$work"

XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!

. "$(dirname "$0")/page_probes.sh"

# stocked <x> <y>: whether the pixel is the pale blue of the stock's charger icon.
stocked() {
    pixel "$1" "$2" | { read -r red green blue && [ "$blue" -gt 200 ] && [ "$red" -lt 200 ]; }
}

wait_for_landing_page
click 640 760
wait_for "main menu" 640 399
# Play, clicked while the game is held and left before the game reads the click.
held mousemove 640 399 click 1 mousemove 640 200
# The profile list stands the design's foot on the screen's bottom edge, 128 px below the centred
# design: its new-game button at (702, 682) of the design.
wait_for "profile list" 830 938
click 830 938
wait_for "new profile page" 1250 484
click 860 800
wait_for "level selection" 230 440
[ "$(save_i32 64964)" = 1 ] || fail "the new profile is not in the save"
# The panel beside level 1's plate: its start button.
click 695 890
to_level

# The stock's one blue charger, dropped in the middle of the stream. The press is made, and the
# pointer moves on, while the game is held: the press counts on the stock all the same.
stocked 52 220 || fail "no charger in the level's stock"
held mousemove 52 220 mousedown 1 mousemove 150 480
for x in 300 450 600; do
    sleep 0.2
    xdotool mousemove "$x" 480
done
sleep 0.2
xdotool mousemove 640 512
sleep 0.3
xdotool mouseup 1
sleep 1
! stocked 52 220 || fail "the press made before the game read it did not take the charger"

# The tally books the level when it is built. A loaded machine plays it at a few frames a second,
# each a step of 1/60 s.
booked() {
    [ "$(save_i32 44)" = 2 ]
}
within -every 1 360 "level 1 was won and booked" booked || {
    keep_screen unwon
    fail "level 1 was not won and booked within $wait_seconds s ($(tail -n 1 "$work/out"))"
}
wait_for "tally" 460 810
[ "$(save_i32 64992)" = 1 ] || fail "the save's current level is $(save_i32 64992), not 1"
score=$(save_i32 48)
[ "$score" -gt 0 ] || fail "level 1's best score is $score"

# Continue on the tally: back to the level selection, now with level 2 open.
click 460 810
wait_for "level selection again" 230 440

! grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/err" || fail "a sanitizer report"
echo "level 1 won and booked with $score points; back on the level selection"
