# Sourced by the tests of the real program: laying it out, its virtual X server, its scratch
# folder, and waits bounded in seconds.

# lay_out_program <program> <folder>: puts the program in <folder>/bin, so that the data folder it
# reads is <folder>/data, which the caller makes. The program finds its data from its own path,
# so it is linked (or copied), never symlinked.
lay_out_program() {
    mkdir -p "$2/bin"
    ln "$1" "$2/bin/quillmere" 2>/dev/null || cp "$1" "$2/bin/quillmere"
}

# use_built_data <program> <folder>: <folder>/data is the data folder the build made beside the
# program's folder, or an empty one while the build makes none.
use_built_data() {
    built="$(dirname "$1")/../data"
    if [ -d "$built" ]; then
        ln -s "$(cd "$built" && pwd)" "$2/data"
    else
        mkdir -p "$2/data"
    fi
}

# start_own_xvfb <folder> [server options...]: starts a 1280 x 1024 virtual X server on a display
# number it picks itself (so it never meets another server's) unless the options name one, keeps
# its pid in `xvfb` for the caller's cleanup and exports DISPLAY; gives up through the caller's
# `fail` when the server does not start. The server does not reset when its last client leaves
# (-noreset): a reset closes the connections it has accepted but not yet set up, so a start
# beside xdotool or import would depend on when they disconnect. Options that say what happens
# then instead (-reset, -terminate) come after it and override it.
start_own_xvfb() {
    xvfb_folder=$1
    shift
    rm -f "$xvfb_folder/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" \
        3>"$xvfb_folder/display" 2>"$xvfb_folder/xvfb.log" &
    xvfb=$!
    within 10 "the virtual X server's start" test -s "$xvfb_folder/display" ||
        fail "the virtual X server did not start within 10 s: $(cat "$xvfb_folder/xvfb.log")"
    export DISPLAY=":$(cat "$xvfb_folder/display")"
}

# run_in_scratch_folder <program>: lays the program out with the built data in a scratch folder
# `work`, removed at exit with the program (`pid`) and the virtual X server (`xvfb`) still alive.
run_in_scratch_folder() {
    work=$(mktemp -d)
    xvfb=
    pid=
    trap cleanup EXIT
    lay_out_program "$1" "$work"
    use_built_data "$1" "$work"
}

cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill -KILL "$xvfb" 2>/dev/null
    rm -rf "$work"
}

# read_clock: sets `clock` to the whole seconds since the machine started, read without starting
# a process, as the waits read it at each try.
read_clock() {
    read -r clock _ </proc/uptime
    clock=${clock%.*}
}

# within [-every <pause>] <seconds> <what> <command...>: runs the command, a tenth of a second (or
# <pause> seconds) apart, until it succeeds; returns 1 once <seconds> have passed without, and
# fails as soon as the program (`pid`, when set) ended before it succeeded. The seconds are the
# clock's, not a count of tries: on a loaded machine each try and its pause take longer than they
# say. Leaves the seconds and <what> in `wait_seconds` and `wait_what` for the caller's message.
within() {
    wait_pause=0.1
    if [ "$1" = -every ]; then
        wait_pause=$2
        shift 2
    fi
    wait_seconds=$1
    wait_what=$2
    shift 2
    read_clock
    wait_end=$((clock + wait_seconds))
    while :; do
        # Looked at before the try, so that a try that waits for the program's end succeeds.
        wait_running=
        [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null && wait_running=yes
        "$@" && return 0
        [ -z "${pid:-}" ] || [ -n "$wait_running" ] || fail "the program ended before $wait_what"
        read_clock
        [ "$clock" -le "$wait_end" ] || return 1
        sleep "$wait_pause"
    done
}

# wait_until [-every <pause>] <seconds> <what> <command...>: as `within`, failing once the seconds
# have passed.
wait_until() {
    within "$@" || fail "not within $wait_seconds s: $wait_what"
}

# ended: whether the program (`pid`) has ended.
ended() {
    ! kill -0 "$pid" 2>/dev/null
}

# expect_display_end <what happened> <line>: the program (`pid`) ends within 15 s of what happened
# to its display, in order: status 1, its log line <line> (a grep pattern) ": stopping the engine",
# the line saying that it ends, and no sanitizer report. Prints the two lines.
expect_display_end() {
    within 15 "its end" ended || fail "the program still runs 15 s after $1"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 1 ] || fail "exit status $status after $1, expected 1"
    grep -q "$2: stopping the engine" "$work/err" || fail "no line \"$2\" after $1"
    grep -q "; the program ends" "$work/err" || fail "no line saying that the program ends"
    if grep -q "AddressSanitizer\|runtime error" "$work/err"; then
        fail "a sanitizer reported an error"
    fi
    grep "$2\|the program ends" "$work/err"
}

# sanitizer_reports_to_files: a sanitizer's report goes to a file of the scratch folder, not to the
# program's error stream, which the test may close or send into a pipe without a reader.
sanitizer_reports_to_files() {
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:log_path=$work/sanitizer"
    export UBSAN_OPTIONS="log_path=$work/sanitizer"
}

# expect_clean_end <how it was started>: sends the close request (SIGTERM) to the program (`pid`),
# which must end within 20 s with status 0 and leave no sanitizer report
# (sanitizer_reports_to_files).
expect_clean_end() {
    kill -TERM "$pid"
    within 20 "its end" ended || fail "$1, the program still runs 20 s after the close request"
    wait "$pid"
    status=$?
    pid=
    for report in "$work"/sanitizer*; do
        [ -e "$report" ] && fail "a sanitizer reported an error: $(cat "$report")"
    done
    [ "$status" -eq 0 ] || fail "$1, exit status $status after the close request"
}

# fail <message>: the message and the program's error stream, then the test fails.
fail() {
    echo "$1"
    cat "$work/err" 2>/dev/null
    exit 1
}
