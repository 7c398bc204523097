#!/bin/sh
# Plays the end of the game as a player would, on the real program under a 1280 x 1024 virtual X
# server of its own: from a save whose profile has reached level 60 (written by the game's save
# code) through the profile list, the level selection (which opens on level 60) and the loading
# page into the level; places the level's reference solution with the mouse, wins, sees the end
# page and, after its button, the tally; then reads back from the save that all sixty levels are
# done. Pages are recognised by pixels of their plates, as the first level's test does. With
# QUILLMERE_SCREENSHOTS set to a folder, a picture of each page is kept there.
#     quillmere_last_level_test.sh <quillmere> <save_with_progress> <level sources folder>
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
run_in_scratch_folder "$1"
make_save=$2
level=$3/level_60.level.xml
solution=$3/level_60.solution.xml

command -v xdotool >/dev/null || fail "xdotool is missing"
command -v import >/dev/null || fail "ImageMagick is missing"
mkdir -p "$work/xdg/Quillmere"
"$make_save" "$work/xdg/Quillmere" 60 || fail "no save with level 60 reached"
start_own_xvfb "$work"

XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!

. "$(dirname "$0")/page_probes.sh"

# glass <x> <y>: whether the pixel is the pale green glass of the end page's funnel.
glass() {
    pixel "$1" "$2" | { read -r red green blue && [ "$red" -gt 140 ] && [ "$red" -lt 200 ] &&
        [ "$green" -gt 190 ] && [ "$blue" -gt 180 ]; }
}

# The level selection opens on the reached level: the start button of level 60's panel, beside
# the plate at the strip's left edge.
to_saved_level_selection "level selection"
click 695 894
to_level

# The stock column lists the types in name order, one row each, from (52, 220) down by 74 px;
# a type leaves it when its last apparatus is taken. The camera shows the level's 720 pixels of
# height across the screen's 1024, its centre at the screen's centre.
sed -n 's/.*<stock type="\([^"]*\)" count="\([0-9]*\)".*/\1 \2/p' "$level" | LC_ALL=C sort \
    >"$work/stock"
sed -n 's/.*<place type="\([^"]*\)" x="\([-0-9]*\)" y="\([-0-9]*\)" angle="0".*/\1 \2 \3/p' \
    "$solution" >"$work/places"
[ "$(wc -l <"$work/places")" -eq "$(grep -c '<place ' "$solution")" ] ||
    fail "the solution turns an apparatus, which this test does not do by hand"
while read -r type x y; do
    row=$(awk -v type="$type" '$2 > 0 && $1 < type { n++ } END { print n + 0 }' "$work/stock")
    from_y=$((220 + 74 * row))
    to_x=$(awk -v x="$x" 'BEGIN { printf "%d", 640 + x * 1024 / 720 }')
    to_y=$(awk -v y="$y" 'BEGIN { printf "%d", 512 + y * 1024 / 720 }')
    xdotool mousemove 52 "$from_y" mousedown 1
    sleep 0.3
    for step in 1 2 3; do
        xdotool mousemove $((52 + (to_x - 52) * step / 4)) $((from_y + (to_y - from_y) * step / 4))
        sleep 0.2
    done
    xdotool mousemove "$to_x" "$to_y"
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
    awk -v type="$type" '$1 == type { $2-- } { print }' "$work/stock" >"$work/stock.next"
    mv "$work/stock.next" "$work/stock"
done <"$work/places"
keep_screen "solution placed"

# The end page follows the won level (a slow machine plays it at fewer frames a second, each a
# step of 1/60 s); its continue button leads on to the tally.
wait_for "end page" 640 760 900
glass 640 510 || fail "the page after level 60 is not the end page"
click 640 760
wait_for "tally" 460 810
[ "$(save_i32 44)" = 61 ] || fail "the profile's reached level is $(save_i32 44), not 61"
score=$(save_i32 $((48 + 16 * 59)))
[ "$score" -gt 0 ] || fail "level 60's best score is $score"
# The tally's continue: the level selection, which now counts sixty levels completed.
click 460 810
wait_for "level selection at the end" 230 440

! grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/err" || fail "a sanitizer report"
echo "level 60 won with $score points; the end page and the tally shown; all sixty levels done"
