#!/bin/sh
# Images of the data that exist but do not decode, met by the real program under a 1280 x 1024
# virtual X server of its own, each in a copy of the built data with that one file spoilt:
# - the level's background is text: the loading page refuses level 1 with the reason, which
#   names the file, and its continue leads back to the level selection;
# - an image of the landing page is cut short: the program stops with one FATAL line that names
#   the file and the status 1.
# Never an uncaught exception. Pages are recognised by pixels of their plates, as the first
# level's test does.
#     quillmere_bad_image_test.sh <quillmere> <save_with_progress>
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
run_in_scratch_folder "$1"
make_save=$2
built=$(cd "$work/data" && pwd -P)
work=$(cd "$work" && pwd -P)
data=$work/data
[ -f "$built/level_images/background_01.png" ] || fail "no built data beside the program"

command -v xdotool >/dev/null || fail "xdotool is missing"
command -v import >/dev/null || fail "ImageMagick is missing"
start_own_xvfb "$work"

. "$(dirname "$0")/page_probes.sh"

# fresh_data: the data folder is a copy of the built data, to spoil a file of.
fresh_data() {
    rm -rf "$data"
    cp -R "$built" "$data"
}

start_game() {
    XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
    pid=$!
}

# no_crash_report: neither an uncaught exception nor a sanitizer's report in the error stream.
no_crash_report() {
    ! grep -q "terminate called\|ERROR: AddressSanitizer\|runtime error:" "$work/err" ||
        fail "$1"
}

# The background that is not a PNG: level 1, started from the level selection of a save that
# has reached it, is refused on the loading page.
fresh_data
echo "not an image" >"$data/level_images/background_01.png"
mkdir -p "$work/xdg/Quillmere"
"$make_save" "$work/xdg/Quillmere" 1 || fail "no save with level 1 reached"
start_game
to_saved_level_selection "level selection"
click 695 890
wait_for "loading page" 640 754
refusal="Level 1 cannot be played: levels/level_01.level: TextureManager::loadTexture(): unknown \
format for file $data/level_images/background_01.png"
within -every 1 60 "the refusal of level 1" grep -qF "$refusal" "$work/err" ||
    fail "level 1 was not refused in 60 s; expected the line: $refusal"
# Continue, once the page is ready, leads back to the level list.
back_on_level_list() {
    brass 230 440 || { click 640 754 && false; }
}
within -every 1 60 "the way back to the level list" back_on_level_list ||
    fail "the loading page's continue did not lead back in 60 s"
wait_for "level selection after the refusal" 230 440
no_crash_report "a crash report after the refused level"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=
echo "level 1 with a background that is not a PNG was refused: $refusal"

# The landing page's arch cut short: the program stops before the page shows.
fresh_data
head -c 200 "$built/ui/landing_page/structure.png" >"$data/ui/landing_page/structure.png"
start_game
within -every 1 60 "the stop" ended || fail "the program still runs 60 s after it met the cut image"
wait "$pid"
status=$?
pid=
stop="Cannot go on: TextureManager::loadTexture(): error while loading png \
$data/ui/landing_page/structure.png"
[ "$status" -eq 1 ] || fail "exit status $status on the cut image, expected 1"
[ "$(grep -c "FATAL" "$work/err")" -eq 1 ] || fail "not one FATAL line"
fatal=$(grep "FATAL" "$work/err")
case "$fatal" in
    "[FATAL - "*"] $stop") ;;
    *) fail "not the one FATAL line: $stop" ;;
esac
no_crash_report "a crash report on the cut image"
echo "the program stopped on the cut image with status 1: $stop"
