#!/bin/sh
# The data check as the README runs it, on a built data folder alone: it knows the files that
# the game's code names without the source tree. In a copy of the built data the level
# background is text and the selection circle is cut short (libpng fails inside it): the check
# prints one line for each, naming the code that names the file, and nothing else, and exits
# with status 1. On a data folder that is not there it prints the one line that says so, and
# exits with status 1.
#     quillmere_data_check_test.sh <quillmere_data> <built data folder>
set -u
program=$1
built=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -f "$built/level_images/background_01.png" ] || fail "no built data in $built"
work=$(mktemp -d) || fail "no scratch folder"
trap 'rm -rf "$work"' EXIT
cp -R "$built" "$work/data" || fail "cannot copy $built"

circle=$work/data/menu/game_ui/circle_control_moving.png
head -c 100 "$circle" >"$work/cut.png" && mv "$work/cut.png" "$circle" || fail "cannot cut $circle"
printf 'BM' >"$work/data/level_images/background_01.png" || fail "cannot spoil the background"

"$program" check "$work/data" >"$work/out" 2>"$work/err"
status=$?
cat >"$work/expected" <<'LINES'
src/interface/selection_circle.h: the data file menu/game_ui/circle_control_moving.png: not a PNG that decodes
src/level/level_scene.cpp: the data file level_images/background_01.png: not a PNG that decodes
LINES
[ "$status" -eq 1 ] || fail "status $status, not 1"
[ -s "$work/out" ] && fail "it printed to the standard output: $(cat "$work/out")"
cmp -s "$work/expected" "$work/err" ||
    fail "its lines differ from the expected ones:
$(diff "$work/expected" "$work/err")"

"$program" check "$work/missing" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "status $status on a missing folder, not 1"
echo "the data folder $work/missing does not exist" >"$work/expected"
cmp -s "$work/expected" "$work/err" || fail "not the one line on a missing folder: $(cat "$work/err")"
echo "PASS"
