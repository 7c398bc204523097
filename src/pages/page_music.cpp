/*
 * Two helpers for pages with music of their own: one pauses the audio system's music source only
 * when it is playing, and the other sets a source's volume to a node's current opacity.
 */
#include "pages/page_music.h"

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "engine/scene_graph/node.h"

namespace tav::scenes {

void pauseMainMusic() {
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    const std::shared_ptr<vantrel::audio::AudioSource> music = audio.getMusicSource();
    if (music != nullptr && music->getState() == vantrel::audio::AudioSourceState::playing) {
        music->pause();
    }
}

void followOpacity(vantrel::audio::AudioSource& music, const vantrel::engine::Node& root) {
    music.setVolume(root.getOpacity());
}

}  // namespace tav::scenes
