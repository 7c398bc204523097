#pragma once

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace vantrel::engine {
class Node;
}  // namespace vantrel::engine

namespace tav::scenes {

// The looping music of the credits and end pages, heard instead of the main music.
inline constexpr const char* kPageMusic = "audio/sfx/ui/credits_music.wav";
// The game's main music track, which start-up begins.
inline constexpr const char* kMainMusic = "audio/music/main_theme.wav";

// Pauses the main music when it plays, before a page plays music of its own.
void pauseMainMusic();

// The page's music fades in and out with the page.
void followOpacity(vantrel::audio::AudioSource& music, const vantrel::engine::Node& root);

}  // namespace tav::scenes
