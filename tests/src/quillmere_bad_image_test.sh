#!/bin/sh
# Images of the data that the real program cannot load, met under a 1280 x 1024 virtual X server
# of its own, each in a copy of the built data with that one file spoilt.
# In one run, from the level selection of a save that has reached level 1, the loading page
# refuses level 1 with the reason, which names the file, and its continue leads back to the level
# selection, for each of: a background that is not a PNG, a folder where the background was, a
# missing particle mask, a pause panel cut short and a folder where the selection circle was (the
# last two are shown only in play: they are read with the level).
# Outside a level the program stops with one FATAL line that names the file and the status 1,
# each in a run of its own, on the landing page: an image cut short, a folder where an image
# was, and its interface file naming an image by a name the game's file system refuses (":")
# and one that only the German folder holds.
# Never an uncaught exception. Pages are recognised by pixels of their plates, as the first
# level's test does.
#     quillmere_bad_image_test.sh <quillmere> <save_with_progress>
set -u
. "$(dirname "$0")/../framework/src/platform/linux/application/program_layout.sh"
. "$(dirname "$0")/page_probes.sh"
. "$(dirname "$0")/spoilt_data.sh"
make_save=$2
set_up_spoilt_data "$1" level_images/background_01.png

# The files are spoilt one at a time while the program runs. Each level's attempt reads anew
# what it did not load before: the files found nowhere are looked for each time, and the pause
# panel is spoilt before any attempt has got as far as the interface's images.
fresh_data
mkdir -p "$work/xdg/Quillmere"
"$make_save" "$work/xdg/Quillmere" 1 || fail "no save with level 1 reached"
echo "not an image" >"$data/level_images/background_01.png"
start_game
to_saved_level_selection "level selection"
level=levels/level_01.level
cannot_find="TextureManager::loadTexture(): cannot find file"
refused "a background that is not a PNG" "$level: TextureManager::loadTexture(): unknown \
format for file $data/level_images/background_01.png"

restore level_images/background_01.png
rm "$data/level_images/background_01.png"
mkdir "$data/level_images/background_01.png"
refused "a folder where the background was" "$level: $cannot_find level_images/background_01.png"

restore level_images/background_01.png
rm "$data/level_images/liquid_particle_body.raw"
refused "no particle mask" "$level: $cannot_find level_images/liquid_particle_body.raw"

restore level_images/liquid_particle_body.raw
head -c 200 "$built/ui/pause_menu/pause_panel.png" >"$data/ui/pause_menu/pause_panel.png"
refused "a pause panel cut short" "TextureManager::loadTexture(): error while loading png \
$data/ui/pause_menu/pause_panel.png"

restore ui/pause_menu/pause_panel.png
rm "$data/menu/game_ui/circle_control_moving.png"
mkdir "$data/menu/game_ui/circle_control_moving.png"
refused "a folder where the selection circle was" \
    "$cannot_find menu/game_ui/circle_control_moving.png"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=

landing=ui/landing_page/landing_page.xml
fresh_data
head -c 200 "$built/ui/landing_page/structure.png" >"$data/ui/landing_page/structure.png"
stops "the landing page's arch cut short" "Cannot go on: TextureManager::loadTexture(): error \
while loading png $data/ui/landing_page/structure.png"

restore ui/landing_page/structure.png
rm "$data/ui/landing_page/structure.png"
mkdir "$data/ui/landing_page/structure.png"
stops "a folder where the landing page's arch was" \
    "Cannot go on: $cannot_find ui/landing_page/structure.png"

restore ui/landing_page/structure.png
cp "$built/ui/common/cog_large.png" "$data/ui/common/cog:large.png"
sed 's|ui/common/cog_large.png|ui/common/cog:large.png|' "$built/$landing" >"$data/$landing"
stops "a cog named with a colon" "Cannot go on: $cannot_find ui/common/cog:large.png"

mkdir -p "$data/de/ui/common"
cp "$built/ui/common/cog_large.png" "$data/de/ui/common/cog_de.png"
sed 's|ui/common/cog_large.png|ui/common/cog_de.png|' "$built/$landing" >"$data/$landing"
stops "a cog only the German folder holds" "Cannot go on: $cannot_find ui/common/cog_de.png"
