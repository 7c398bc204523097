#!/bin/sh
# An X server with no other client resets when its last client disconnects, and the reset closes
# the connections it has accepted but not yet set up. The program connects twice at start-up,
# for its quiet check for a display and then for its window, and each must come through such a
# refusal: here the server resets under the one, then, on a fresh server, under the other. The
# program is expected to reach its first frames all the same.
set -u
. "$(dirname "$0")/program_layout.sh"
run_in_scratch_folder "$1"
holder=
trap '[ -n "$holder" ] && kill -KILL "$holder" 2>/dev/null; cleanup' EXIT

command -v xdotool >/dev/null || fail "xdotool is missing"

not() {
    ! "$@"
}

# stopped <pid>: whether the process is stopped.
stopped() {
    [ "$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null)" = T ]
}

# server_socket <state>: whether a socket of the server's abstract or file address is in the
# state: 02 a connection waiting in its queue, not yet accepted, 03 one accepted.
server_socket() {
    awk -v path="/tmp/.X11-unix/X${DISPLAY#:}" -v state="$1" '$6 == state &&
        ($8 == path || $8 == "@" path) { found = 1 } END { exit !found }' /proc/net/unix
}

queued_connection() {
    server_socket 02
}

no_client_connection() {
    ! server_socket 03
}

# The authority file of the second case, and whether the program has it open.
authority="$work/authority"
reads_authority() {
    for fd in "/proc/$pid/fd/"*; do
        [ "$(readlink "$fd")" = "$authority" ] && return 0
    done
    return 1
}

# A server that resets, with one other client: once its start on the server is done, every reply
# received and nothing more to send, the command it runs stops it, and it holds its connection
# until it is killed.
start_server_with_other_client() {
    start_own_xvfb "$work" -reset
    xdotool exec --sync sh -c 'kill -STOP $PPID' &
    holder=$!
    wait_until 30 "the other client was set up" stopped "$holder"
}

# The server resets once it sees this: its last client gone.
end_other_client() {
    kill -KILL "$holder"
    wait "$holder" 2>/dev/null
    holder=
}

# expect_first_frames <connection>: then the program and its server are ended.
expect_first_frames() {
    wait_until 30 "its first FPS line" grep -q '^FPS: ' "$work/out"
    echo "the program started on a server that reset under $1"
    kill -KILL "$pid" "$xvfb"
    wait "$pid" "$xvfb" 2>/dev/null
    pid=
    xvfb=
}

# The display check's connection: the server, idle, is held (SIGSTOP) while the program connects
# and then the other client leaves, so that on waking it takes both at once, accepts the
# program's connection, finds its last client gone and resets before setting the program up.
start_server_with_other_client
kill -STOP "$xvfb"
wait_until 30 "the server was held" stopped "$xvfb"
XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
pid=$!
wait_until 30 "its connection was queued" queued_connection
end_other_client
kill -CONT "$xvfb"
expect_first_frames "its display check's connection"

# The window's connection, which comes at once after the display check's: the program is held
# between its connecting and its setting up, as each connection then reads the authority file
# (XAUTHORITY), here a pipe that its reader waits on until the pipe's writer closes it. The
# program is held there until the server has accepted its connection and, the other client
# gone, reset. The writer is opened for reading too, so that opening it waits for no reader; the
# program must not inherit it.
start_server_with_other_client
mkfifo "$authority"
exec 4<>"$authority"
XAUTHORITY="$authority" XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" \
    2>"$work/err" 4>&- &
pid=$!
wait_until 30 "its display check read the authority file" reads_authority
exec 4>&-
# Without a writer the next connection's reader waits in opening the pipe, out of sight.
wait_until 30 "its display check was done with the authority file" not reads_authority
exec 4<>"$authority"
wait_until 30 "its window's connection read the authority file" reads_authority
wait_until 30 "its window's connection was accepted" not queued_connection
end_other_client
wait_until 30 "the server reset" no_client_connection
# The connections that follow find no authority file: this server asks for none.
rm "$authority"
exec 4>&-
expect_first_frames "its window's connection"
