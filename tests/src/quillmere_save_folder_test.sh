#!/bin/sh
# The player's folder on the real program, under a 1280 x 1024 virtual X server of its own. A
# second copy of the game started on the folder of a running one stops at once with one line and
# status 1, the running copy and its save untouched, whatever lies at the name of the lock file of
# earlier versions and whatever the folder's mode: both copies in a read-only folder, as a player
# (root's overriding of a file's mode given up); a folder, a file only another user may write, or
# none at all (a cleaner's work) at the old name. Once the running copy is killed (SIGKILL), a new
# one comes up on the folder. A save that cannot be read (a folder at its name) stops the game
# with one line that names it and status 1, and is left where it is.
#     quillmere_save_folder_test.sh <quillmere> <save_with_progress>
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
run_in_scratch_folder "$1"
make_save=$2
folder="$work/xdg/Quillmere"
save="$folder/savegame.mdat"
mkdir -p "$folder"
"$make_save" "$folder" 12 || fail "no save with level 12 reached"
cp "$save" "$work/saved"
start_own_xvfb "$work"

# start_game: starts the game with its output in a file of its own. An earlier copy's file is
# removed first: the new copy's redirection may come after the first look at it, which would
# take the earlier copy's frames for the new one's.
start_game() {
    rm -f "$work/out"
    XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
    pid=$!
}

# Put before a command: runs it without root's capabilities of reading and writing past a file's
# mode. A word, not a function, so that a command started in the background is the one whose pid
# `$!` gives.
as_a_player="setpriv --bounding-set -dac_override,-dac_read_search"

# running: the game started by start_game draws frames.
running() {
    wait_until 90 "the first frames" grep -q "^FPS: " "$work/out"
}

# one_fatal_line <file> <line>: the file holds the one line "[FATAL - ...] <line>" and nothing
# else.
one_fatal_line() {
    [ "$(wc -l <"$1")" -eq 1 ] && case "$(cat "$1")" in
        "[FATAL - "*"] $2") true ;;
        *) false ;;
    esac
}

# second_copy_refused <case>: a second copy started as a player beside the running one (`pid`)
# stops within 30 s with status 1 and its one line; the running copy and the save are untouched.
second_copy_refused() {
    first=$pid
    XDG_DATA_HOME="$work/xdg" $as_a_player "$work/bin/quillmere" >"$work/second.out" \
        2>"$work/second.err" &
    pid=$!
    within 30 "the second copy's stop" ended || {
        kill -KILL "$first"
        fail "$1: the second copy still runs 30 s after its start"
    }
    wait "$pid"
    second=$?
    pid=$first
    [ "$second" -eq 1 ] || fail "$1: the second copy ended with status $second, expected 1"
    one_fatal_line "$work/second.err" \
        "Cannot start: the game is already running with the folder $folder" ||
        fail "$1: the second copy did not say in one line that the game runs:
$(cat "$work/second.err")"
    echo "$1: $(cat "$work/second.err")"
    ! ended || fail "$1: the first copy ended beside the second"
    cmp -s "$save" "$work/saved" || fail "$1: the save changed"
}

chmod 555 "$folder"
XDG_DATA_HOME="$work/xdg" $as_a_player "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!
running
second_copy_refused "a read-only folder"
chmod 755 "$folder"
mkdir "$folder/running.lock"
second_copy_refused "a folder at the old lock file's name"
rmdir "$folder/running.lock"
touch "$folder/running.lock"
chmod 444 "$folder/running.lock"
chown nobody "$folder/running.lock"
second_copy_refused "an old lock file that only another user may write"
rm "$folder/running.lock"
second_copy_refused "the old lock file deleted"
[ ! -e "$folder/running.lock" ] || fail "a lock file was made"

kill -KILL "$pid"
wait "$pid" 2>/dev/null
start_game
running
kill -TERM "$pid"
within 30 "the end after SIGTERM" ended || fail "the game still runs 30 s after SIGTERM"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "status $status after SIGTERM, expected 0"
echo "after the first copy was killed, a new one came up on the folder"

rm "$save"
mkdir "$save"
start_game
within 60 "the stop on the save" ended || fail "the game still runs 60 s after its start"
wait "$pid"
status=$?
pid=
[ "$status" -eq 1 ] || fail "status $status on a folder at the save's name, expected 1"
one_fatal_line "$work/err" "Cannot go on: The save $save cannot be read: Is a directory" ||
    fail "not the one FATAL line naming the save"
[ -d "$save" ] && [ ! -e "$save.bad" ] || fail "the save was moved"
cat "$work/err"
! grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/err" || fail "a sanitizer report"
