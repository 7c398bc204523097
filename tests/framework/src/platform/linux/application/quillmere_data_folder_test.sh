#!/bin/sh
# Without a readable data folder the program stops at start-up, before any window, with a line
# that names the folder and a non-zero status: missing, a file in its place, a symbolic link
# loop and (unless run as root, who reads everything) a folder without permissions.
set -u
program=$1
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/program_layout.sh"
lay_out_program "$program" "$work"
work=$(cd "$work" && pwd -P)
failures=0

expect_stop() {
    reason=$1
    status=0
    DISPLAY= XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" ||
        status=$?
    expected="Cannot start: the data folder $work/data $reason"
    if [ "$status" -ne 1 ] || ! grep -qF "$expected" "$work/err" ||
        ! grep -qF "[FATAL - " "$work/err"; then
        echo "data folder that $reason: status $status, expected 1 and the FATAL line"
        echo "  $expected"
        cat "$work/err"
        failures=$((failures + 1))
    fi
    rm -rf "$work/data"
}

expect_stop "does not exist"
echo "not a folder" >"$work/data"
expect_stop "is not a folder"
ln -s data "$work/data"
expect_stop "cannot be read: Too many levels of symbolic links"
if [ "$(id -u)" -ne 0 ]; then
    mkdir "$work/data"
    chmod 000 "$work/data"
    expect_stop "cannot be read: Permission denied"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the program stops at start-up on every unusable data folder"
