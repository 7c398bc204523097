#!/bin/sh
# When its window cannot be made the program stops at start-up with one line that says what is
# missing and status 1: no windowing errors, no assertion, no crash signal, and a player's save
# left as it was. Each case runs on a virtual X server of its own: one without the GLX extension
# (a display that offers no OpenGL, as a forwarded X connection may be), one whose OpenGL offers
# less than the renderer draws with, and one that ends between the program's check for a display
# and its window.
#     quillmere_no_window_test.sh <quillmere> <save_with_progress>
set -u
. "$(dirname "$0")/program_layout.sh"
run_in_scratch_folder "$1"
make_save=$2
failures=0

mkdir -p "$work/home" "$work/xdg/Quillmere"
"$make_save" "$work/xdg/Quillmere" 12 || fail "no save with level 12 reached"
cp -R "$work/xdg" "$work/xdg.before"

# expect_stop <server options> <what the line says> [VARIABLE=value...]
expect_stop() {
    server_options=$1
    expected=$2
    shift 2
    # Unquoted: the options are separate words.
    start_own_xvfb "$work" $server_options
    status=0
    env HOME="$work/home" XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_CACHE_HOME="$work/home/.cache" "$@" "$work/bin/quillmere" >"$work/out" \
        2>"$work/err" || status=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=
    if [ "$status" -ne 1 ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
        ! grep -qF "[FATAL - " "$work/err" || ! grep -qF "] Cannot start: " "$work/err" ||
        ! grep -qF "$expected" "$work/err"; then
        echo "server options '$server_options' $*: status $status, expected 1 and one FATAL line"
        echo "  Cannot start: ... $expected"
        cat "$work/err"
        failures=$((failures + 1))
    elif ! diff -r "$work/xdg.before" "$work/xdg" >/dev/null; then
        echo "server options '$server_options' $*: the save or its folder changed"
        failures=$((failures + 1))
    else
        cat "$work/err"
    fi
}

expect_stop "-extension GLX" "the display offers no OpenGL (GLX: GLX extension not found)"
# Mesa's own overrides stand for a driver without what the renderer needs.
expect_stop "" "at least OpenGL 1.3 is needed" MESA_GL_VERSION_OVERRIDE=1.2
expect_stop "" "has no framebuffer objects (GL_EXT_framebuffer_object)" \
    MESA_EXTENSION_OVERRIDE=-GL_EXT_framebuffer_object
# The server ends when its first client leaves, which is the program's quiet check for a display
# (-terminate overrides the -noreset that every server of the tests is started with). The program
# tries the gone display for about a second more; lest it meet another test's server there, this
# server takes a free number far above the lowest ones, which the other servers take.
display=$((1000 + $$ % 1000))
while [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
expect_stop ":$display -terminate" \
    "no display could be opened (X11: Failed to open display :$display)"

[ "$failures" -eq 0 ] || exit 1
echo "the program stops at start-up with one line whenever its window cannot be made"
