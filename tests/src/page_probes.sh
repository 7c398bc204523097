# Shared by the real-program tests: reading the screen of their virtual X server, recognising a
# page by a brass plate, clicking, and reading the save file. Needs program_layout.sh, and $pid
# (the running game) and $work (the scratch folder) set by the test that sources it.

# pixel <x> <y>: the red, green and blue of the screen's pixel there.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# brass <x> <y>: whether the pixel is the brass of the game's plates.
brass() {
    pixel "$1" "$2" | { read -r red green blue && [ "$red" -gt 180 ] && [ "$green" -gt 140 ] &&
        [ "$blue" -lt 130 ]; }
}

# keep_screen <name>: with QUILLMERE_SCREENSHOTS set to a folder, keeps a picture of the screen.
keep_screen() {
    if [ -n "${QUILLMERE_SCREENSHOTS:-}" ]; then
        import -window root "$QUILLMERE_SCREENSHOTS/$(echo "$1" | tr ' ' '_').png"
    fi
}

# plate_stays <x> <y>: whether the page's plate is at (x, y) and still there once the page has slid
# or faded in (a plate of another page may pass the place on its way).
plate_stays() {
    brass "$1" "$2" && sleep 2.5 && brass "$1" "$2"
}

# wait_for <page> <x> <y> [<seconds>]: looks for the page's plate at (x, y), half a second apart,
# for up to 30 seconds (or <seconds>), until it stays.
wait_for() {
    within -every 0.5 "${4:-30}" "the $1" plate_stays "$2" "$3" ||
        { keep_screen "no $1"; fail "no $1 within $wait_seconds s"; }
    keep_screen "$1"
}

# wait_for_landing_page: the landing page, after the program's start and its logos, which take
# 30 s on a loaded machine.
wait_for_landing_page() {
    wait_for "landing page" 640 760 90
}

click() {
    xdotool mousemove "$1" "$2" click 1
}

# held <xdotool commands...>: runs them while the game is stopped, so that it reads all their
# events at once afterwards, as after a slow frame.
held() {
    kill -STOP "$pid"
    xdotool "$@"
    kill -CONT "$pid"
}

# save_i32 <offset>: the little-endian signed integer at the offset of the save file.
save_i32() {
    od -A n -t d4 -j "$1" -N 4 "$work/xdg/Quillmere/savegame.mdat" | tr -d ' '
}

# first_brass <y> <from x> <to x>: the first x of the row, from the first x up to the last, whose
# pixel is brass; nothing when none is.
first_brass() {
    import -window root -crop "$(($3 - $2))x1+$2+$1" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^\([0-9]*\),0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
        awk -v from="$2" '$2 > 180 && $3 > 140 && $4 < 130 { print from + $1; exit }'
}

# play_saved_profile: from the start of the program, through the landing page, the main menu
# and the profile list to the play button of the save's one profile, clicked.
play_saved_profile() {
    wait_for_landing_page
    click 640 760
    wait_for "main menu" 640 399
    click 640 399
    # The profile list (its new-game plate) with the one saved profile: that profile's play
    # button.
    wait_for "profile list" 830 938
    click 655 632
}

# to_saved_level_selection <page name>: from the start of the program to the level selection of
# the save's one profile.
to_saved_level_selection() {
    play_saved_profile
    # The level selection: its back plate.
    wait_for "$1" 230 440
}

# in_level: whether the level shows (its pause button); if not, clicks the loading page's continue
# button, which answers once the level is built.
in_level() {
    brass 1240 152 || { click 640 754; false; }
}

# to_level: from the level selection's start button, clicked, through the loading page into the
# level.
to_level() {
    wait_for "loading page" 640 754
    wait_until -every 1 60 "the loading page led into the level" in_level
    wait_for "level" 1240 152
}
