# Sourced by the tests of the real program. lay_out_program <program> <folder>: puts the program
# in <folder>/bin, so that the data folder it reads is <folder>/data, which the caller makes.
# The program finds its data from its own path, so it is linked (or copied), never symlinked.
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
    tries=0
    until [ -s "$xvfb_folder/display" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] ||
            fail "the virtual X server did not start: $(cat "$xvfb_folder/xvfb.log")"
        sleep 0.1
    done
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

# fail <message>: the message and the program's error stream, then the test fails.
fail() {
    echo "$1"
    cat "$work/err" 2>/dev/null
    exit 1
}
