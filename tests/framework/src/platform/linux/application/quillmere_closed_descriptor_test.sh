#!/bin/sh
# Starts the program with its standard output closed (`quillmere >&-`, as some launchers do), then
# with its standard error closed (`2>&-`). The next file or connection opened (the display's, the
# player's folder) would then take the closed descriptor on the lowest free number and receive the
# frames-per-second lines or the log's. Each time the closed stream must be /dev/null while the
# program runs, and the program must reach the landing page and end on the close request (SIGTERM)
# with status 0; a sanitizer's report goes to a file of its own.
set -u
. "$(dirname "$0")/program_layout.sh"
. "$(dirname "$0")/../../../../../src/page_probes.sh"
run_in_scratch_folder "$1"

start_own_xvfb "$work"

# play_with_closed <output|error>: the program, started with that stream closed (the other one
# goes to the file `fail` shows), has /dev/null in its place, reaches the landing page and ends on
# the close request.
play_with_closed() {
    if [ "$1" = output ]; then
        descriptor=1
        XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >&- 2>"$work/err" &
    else
        descriptor=2
        XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" 2>&- >"$work/err" &
    fi
    pid=$!
    wait_for_landing_page
    in_place=$(readlink "/proc/$pid/fd/$descriptor")
    [ "$in_place" = /dev/null ] || fail "with its standard $1 closed, it wrote that to $in_place"
    expect_clean_end "With its standard $1 closed"
}

sanitizer_reports_to_files

play_with_closed output
# A save it cannot read, which it sets aside with a line of the log as soon as it starts.
mkdir -p "$work/xdg/Quillmere"
echo "not a save" >"$work/xdg/Quillmere/savegame.mdat"
play_with_closed error
[ -e "$work/xdg/Quillmere/savegame.mdat.bad" ] || fail "the save was not set aside"
echo "the program played and ended on the close request with its standard output, then its" \
    "standard error, closed"
