# What the tests of spoilt data share: a copy of the built data to spoil ($built copied to
# $data), the program started on it, and the two ways it must meet a file it cannot use. Sourced
# after program_layout.sh and page_probes.sh.

# set_up_spoilt_data <quillmere> <file>: the scratch folder and its virtual X server, with $work,
# $built (the built data, which must hold the file) and $data (the copy to spoil) set.
set_up_spoilt_data() {
    run_in_scratch_folder "$1"
    built=$(cd "$work/data" && pwd -P)
    work=$(cd "$work" && pwd -P)
    data=$work/data
    [ -f "$built/$2" ] || fail "no built data beside the program"

    command -v xdotool >/dev/null || fail "xdotool is missing"
    command -v import >/dev/null || fail "ImageMagick is missing"
    start_own_xvfb "$work"
}

# fresh_data: the data folder is a copy of the built data, to spoil a file of.
fresh_data() {
    rm -rf "$data"
    cp -R "$built" "$data"
}

# restore <file>: the built data's file back in the copy, in place of whatever spoils it.
restore() {
    rm -rf "${data:?}/$1"
    cp "$built/$1" "$data/$1"
}

start_game() {
    XDG_DATA_HOME="$work/xdg" "$work/bin/quillmere" >"$work/out" 2>"$work/err" &
    pid=$!
}

# no_crash_report: neither an uncaught exception nor a sanitizer's report in the error stream.
no_crash_report() {
    ! grep -q "terminate called\|ERROR: AddressSanitizer\|runtime error:" "$work/err" ||
        fail "$1"
}

# Continue, once the page is ready, leads back to the level list.
back_on_level_list() {
    brass 230 440 || { click 640 754 && false; }
}

# refused <what> <reason>: level 1, started from the level selection, is refused on the loading
# page with the reason, and the way back leads to the level selection again.
refused() {
    click 695 890
    wait_for "loading page ($1)" 640 754
    refusal="Level 1 cannot be played: $2"
    within -every 1 60 "the refusal of level 1" grep -qF "$refusal" "$work/err" ||
        fail "level 1 with $1 was not refused in 60 s; expected the line: $refusal"
    within -every 1 60 "the way back to the level list" back_on_level_list ||
        fail "the loading page's continue did not lead back in 60 s ($1)"
    wait_for "level selection after the refusal ($1)" 230 440
    no_crash_report "a crash report after the refused level ($1)"
    echo "level 1 with $1 was refused: $refusal"
}

# stops <what> <line>: the program, started on the spoilt copy, stops with the one FATAL line
# and the status 1 before the landing page shows.
stops() {
    start_game
    stopped "$1" "$2"
}

# stopped <what> <line>: the program stops with the one FATAL line and the status 1.
stopped() {
    within -every 1 60 "the stop" ended || fail "the program still runs 60 s after it met $1"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 1 ] || fail "exit status $status on $1, expected 1"
    [ "$(grep -c "FATAL" "$work/err")" -eq 1 ] || fail "not one FATAL line on $1"
    fatal=$(grep "FATAL" "$work/err")
    case "$fatal" in
        "[FATAL - "*"] $2") ;;
        *) fail "not the one FATAL line on $1: $2" ;;
    esac
    no_crash_report "a crash report on $1"
    echo "the program stopped on $1 with status 1: $2"
}
