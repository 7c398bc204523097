#!/bin/sh
# An X server with no other client resets when its last client disconnects, and the reset closes
# the connections it has accepted but not yet set up. The program's start must come through such
# a refusal. Here its first connection always meets one: the server, idle, is held (SIGSTOP)
# while the program connects and then the one other client leaves, so that on waking it takes
# both at once, accepts the program's connection, finds its last client gone and resets before
# setting the program up. The program is expected to reach its first frames all the same.
set -u
. "$(dirname "$0")/program_layout.sh"
run_in_scratch_folder "$1"
holder=
trap '[ -n "$holder" ] && kill -KILL "$holder" 2>/dev/null; cleanup' EXIT

command -v xdotool >/dev/null || fail "xdotool is missing"

# wait_until <what> <command...>: runs the command, a tenth of a second apart, until it succeeds;
# fails once the program, when started, has ended.
wait_until() {
    what=$1
    shift
    tries=0
    until "$@"; do
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || fail "the program ended before $what"
        tries=$((tries + 1))
        [ "$tries" -lt 300 ] || fail "not within 30 s: $what"
        sleep 0.1
    done
}

# stopped <pid>: whether the process is stopped.
stopped() {
    [ "$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null)" = T ]
}

# A connection waiting in the queue of the server's abstract or file socket, not yet accepted
# (state 02).
queued_connection() {
    awk -v path="/tmp/.X11-unix/X${DISPLAY#:}" '$6 == "02" && ($8 == path || $8 == "@" path) {
        found = 1 } END { exit !found }' /proc/net/unix
}

start_own_xvfb "$work" -reset
# The other client: once its start on the server is done, every reply received and nothing more
# to send, the command it runs stops it, and it holds its connection until it is killed.
xdotool exec --sync sh -c 'kill -STOP $PPID' &
holder=$!
wait_until "the other client was set up" stopped "$holder"

kill -STOP "$xvfb"
wait_until "the server was held" stopped "$xvfb"
XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!
wait_until "its connection was queued" queued_connection
kill -KILL "$holder"
wait "$holder" 2>/dev/null
holder=
kill -CONT "$xvfb"

wait_until "its first FPS line" grep -q '^FPS: ' "$work/out"
echo "the program started on a server that reset under its first connection"
