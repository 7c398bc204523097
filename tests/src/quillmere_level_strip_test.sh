#!/bin/sh
# Opens the level selection on the real program, under a 1280 x 1024 virtual X server of its own,
# from saves (written by the game's save code) whose profile has reached the first level, a middle
# one and the end: each time the page opens on the reached level with its plate at the strip's
# left edge, so the panel's Play plate stands at the same place on the screen. Pages are
# recognised by pixels of their plates, as the first level's test does. With
# QUILLMERE_SCREENSHOTS set to a folder, a picture of each page is kept there.
#     quillmere_level_strip_test.sh <quillmere> <save_with_progress>
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
run_in_scratch_folder "$1"
make_save=$2

command -v xdotool >/dev/null || fail "xdotool is missing"
command -v import >/dev/null || fail "ImageMagick is missing"
start_own_xvfb "$work"

. "$(dirname "$0")/page_probes.sh"

# The Play plate of the panel beside level 1's plate spans x 660 to 748 on this row.
row=890
expected=
for reached in 1 32 61; do
    rm -rf "$work/xdg"
    mkdir -p "$work/xdg/Quillmere"
    "$make_save" "$work/xdg/Quillmere" "$reached" || fail "no save with level $reached reached"
    XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
    pid=$!
    to_saved_level_selection "level selection at $reached"
    # The row, from just right of the rare particle's icon, crosses the panel's dark goal box
    # before the Play plate: the first brass is the plate's left edge.
    at=$(first_brass "$row" 655 1200)
    [ -n "$at" ] || fail "no Play plate on row $row with level $reached reached"
    echo "level $reached reached: the Play plate starts at x $at"
    # The plate's smoothed edge may cross the brass threshold a pixel either way; a drift of a
    # thirtieth of a plate a level would move it by dozens.
    if [ -z "$expected" ]; then
        expected=$at
    elif [ "$((at - expected))" -lt -2 ] || [ "$((at - expected))" -gt 2 ]; then
        fail "the Play plate moved from x $expected to x $at with level $reached reached"
    fi
    ! grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/err" || fail "a sanitizer report"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    pid=
done
echo "the Play plate stands at x $expected (within 2 px) for the first, a middle and the last level"
