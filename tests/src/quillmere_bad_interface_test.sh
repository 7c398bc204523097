#!/bin/sh
# Interface files of the data that the real program cannot build its screens from, met under a
# 1280 x 1024 virtual X server of its own, each in a copy of the built data with that one file
# spoilt.
# In one run, from the level selection of a save that has reached level 1, the loading page
# refuses level 1 with the reason and its continue leads back to the level selection, for each
# of: a folder where the stock's icon was, the pause menu's file cut short, its cog_04 renamed,
# its resume button inside an element of no widget type, the in-level interface's cog naming an
# empty texture (both screens are shown only in play) and the tally's retry button renamed (the
# tally is shown only once the level is won).
# Outside a level the program stops with one FATAL line that names the file and the status 1,
# each in a run of its own: the landing page's file missing, the style list cut short and the
# English text list cut short; and, as the level selection opens, the level table cut short
# and the level table that lists no level.
# Never an assertion nor an uncaught exception.
#     quillmere_bad_interface_test.sh <quillmere> <save_with_progress>
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
. "$(dirname "$0")/page_probes.sh"
. "$(dirname "$0")/spoilt_data.sh"
make_save=$2
set_up_spoilt_data "$1" ui/pause_menu/pause_menu.xml

# no_assertion <what>: no assertion's line in the error stream.
no_assertion() {
    ! grep -q "Assertion failed" "$work/err" || fail "an assertion on $1"
}

pause_menu=ui/pause_menu/pause_menu.xml
in_game=ui/ingame_ui/ingame_ui.xml
tally=ui/end_game_menu/end_game_menu.xml
icon=alembics/icons/electro_charger_blue_icon.png
fresh_data
mkdir -p "$work/xdg/Quillmere"
"$make_save" "$work/xdg/Quillmere" 1 || fail "no save with level 1 reached"
rm "$data/$icon"
mkdir "$data/$icon"
start_game
to_saved_level_selection "level selection"
refused "a folder where the stock's icon was" "levels/level_01.level: object 0: \
TextureManager::loadTexture(): cannot find file $icon"

restore "$icon"
head -c 300 "$built/$pause_menu" >"$data/$pause_menu"
refused "the pause menu cut short" \
    "Interface file $pause_menu is malformed: Error parsing Element. (line 6, column 35)"

sed 's|name="cog_04"|name="cog_4"|' "$built/$pause_menu" >"$data/$pause_menu"
refused "the pause menu's cog_04 renamed" "Interface file $pause_menu: there is no widget \"cog_04\""

sed 's|<button name="resume_bt"\([^>]*\)/>|<frame><button name="resume_bt"\1/></frame>|' \
    "$built/$pause_menu" >"$data/$pause_menu"
refused "the pause menu's resume button inside a frame" \
    "Interface file $pause_menu: there is no widget \"resume_bt\""

restore "$pause_menu"
sed 's|name="cog_01" texture="[^"]*"|name="cog_01" texture=""|' "$built/$in_game" >"$data/$in_game"
refused "a cog of the in-level interface naming an empty texture" \
    "Interface file $in_game: the widget \"cog_01\" on line 10 names no texture"

restore "$in_game"
sed 's|name="retry_bt"|name="retry"|' "$built/$tally" >"$data/$tally"
refused "the tally's retry button renamed" "Interface file $tally: there is no widget \"retry_bt\""
no_assertion "the refused levels"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=

fresh_data
rm "$data/ui/landing_page/landing_page.xml"
stops "no landing page" \
    "Cannot go on: Interface file ui/landing_page/landing_page.xml is missing"

restore ui/landing_page/landing_page.xml
head -c 200 "$built/ui/styles.xml" >"$data/ui/styles.xml"
stops "the style list cut short" \
    "Cannot go on: Style list ui/styles.xml is malformed: no root element"

restore ui/styles.xml
head -c 300 "$built/en/ui/textlist.xml" >"$data/en/ui/textlist.xml"
stops "the English text list cut short" \
    "Cannot go on: Text list en/ui/textlist.xml is malformed: Error reading Element value. \
(line 0, column 0)"

# The level table, cut after its first level, is read as the level selection opens.
restore en/ui/textlist.xml
head -n 8 "$built/config/levels.xml" >"$data/config/levels.xml"
start_game
play_saved_profile
stopped "the level table cut short" \
    "Cannot go on: Level table config/levels.xml is malformed: Error reading end tag. (line 9, \
column 1)"

# A table that lists no level would leave the player without a level to start.
printf '<levels/>\n' >"$data/config/levels.xml"
start_game
play_saved_profile
stopped "the level table without levels" \
    "Cannot go on: Level table config/levels.xml lists no level"
