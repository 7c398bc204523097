#!/bin/sh
# A save kept in memory after a failed write, on the real program under a 1280 x 1024 virtual X
# server of its own: a new profile is made while the disk is full (its write fails with one line,
# and the failure frees the space), then the game's display is taken from it by another client,
# which destroys its window (the server refuses the game's next request on it), then, on a second
# run, kills its connection to the server. Each time the game ends with status 1 and the save
# holds the new profile.
#     quillmere_kept_save_test.sh <quillmere>
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
run_in_scratch_folder "$1"

command -v xdotool >/dev/null || fail "xdotool is missing"
command -v xkill >/dev/null || fail "xkill is missing"
command -v import >/dev/null || fail "ImageMagick is missing"
start_own_xvfb "$work"
save="$work/xdg/Quillmere/savegame.mdat"

. "$(dirname "$0")/page_probes.sh"

# profile_made_on_a_full_disk: from the program's start to a new profile whose write met a full
# disk, said in one line, on the level selection; `profiles` is the count the file holds.
profile_made_on_a_full_disk() {
    XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
    pid=$!
    wait_for_landing_page
    profiles=$(save_i32 64964)
    # The save's next write goes to its temporary file first: the disk is full for that write.
    ln -s /dev/full "$save.tmp"
    click 640 760
    wait_for "main menu" 640 399
    click 640 399
    wait_for "profile list" 830 938
    click 830 938
    wait_for "new profile page" 1250 484
    click 860 800
    wait_for "level selection" 230 440
    [ "$(grep -c "No space left on device" "$work/err")" -eq 1 ] ||
        fail "not one line for the write on the full disk"
    [ "$(save_i32 64964)" = "$profiles" ] || fail "the save changed on the full disk"
    [ ! -e "$save.tmp" ] && [ ! -L "$save.tmp" ] || fail "the full disk was not freed"
}

# profile_kept <what happened> <line>: the program ended as on a lost display (its <line>) and
# the save holds the new profile.
profile_kept() {
    expect_display_end "$1" "$2"
    [ "$(save_i32 64964)" = $((profiles + 1)) ] ||
        fail "the save holds $(save_i32 64964) profiles after $1, not $((profiles + 1))"
    ! grep -q "could not be written" "$work/err" || fail "the save was said lost after $1"
    echo "after $1, the save holds the profile made on the full disk"
}

profile_made_on_a_full_disk
window=$(xdotool search --onlyvisible --name '^Quillmere$' | head -n 1)
[ -n "$window" ] || fail "no visible window named Quillmere"
xdotool windowclose "$window"
profile_kept "its window was destroyed" "The display refused request [0-9]*\.[0-9]* with Bad.*"

profile_made_on_a_full_disk
window=$(xdotool search --onlyvisible --name '^Quillmere$' | head -n 1)
[ -n "$window" ] || fail "no visible window named Quillmere"
xkill -id "$window" >/dev/null
profile_kept "its connection was killed" "The connection to the display was lost"
