/*
 * Starts and ends the game around the saved settings. The constructor reads the save before
 * anything else and applies its language to file lookup and texts. enter turns the saved options
 * into the display mode, the music and the volumes. It then sets up what the pages share and, as
 * its last step, asks for the menu group. exit writes anything that play left unsaved.
 */
#include "states/init_term_state.h"

#include <memory>

#include "audio/audio_system.h"
#include "elements/catalog/device_folder.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "pages/page_music.h"
#include "platform/linux/mouse_cursor.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/current_language.h"
#include "ui/text_manager.h"
#include "ui/ui_resources.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/tav_widgets_factory.h"

namespace tav::states {

namespace {

// The cursor keeps its pixels sharp: nearest filtering, a texture of its own.
constexpr vantrel::graphics::TextureOptions kCursorOptions{.format = 6, .filter = 0, .pack = false};

}  // namespace

vantrel::platform::Size displaySize(std::uint32_t resolutionIndex) {
    const auto& modes = vantrel::platform::supportedDisplayModes;
    // An index past the table falls back to the first mode: with nine modes, index 12 returns
    // modes[0].
    return resolutionIndex < modes.size() ? modes[resolutionIndex] : modes[0];
}

InitTermState::InitTermState(SaveGame& save, FrontEnd& frontEnd)
    : GameState("initTerm"), save_(save), frontEnd_(frontEnd) {
    // The save must be read first, because the language and every later option come from its
    // options.
    save_.read();
    vantrel::engine::ResourceManager& resources =
        *vantrel::engine::Engine::instance().getResourceManager();
    resources.setDeviceFolder(kDeviceFolder);
    const std::uint32_t language = save_.options.languageIndex;
    // The global language index and the folder chosen by languageCode come from the same value, so
    // the texts reloaded next match the files that are looked up.
    vantrel::ui::currentLanguage = language;
    resources.setLanguageFolder(std::string(languageCode(language)));
    vantrel::ui::TextManager::instance().reload();
}

void InitTermState::enter() {
    GameState::enter();
    vantrel::platform::Size size = displaySize(save_.options.resolutionIndex);
    // A size the display lacks would cut the picture off and set the pointer astray.
    if (!vantrel::platform::offersSize(frontEnd_.services.displayModes(), size)) {
        size = frontEnd_.services.windowSize();
    }
    frontEnd_.services.setDisplayMode({.width = size.width, .height = size.height});

    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    audio.playMusic(scenes::kMainMusic);
    // Volumes are set after the music starts, so the saved values apply to the main music from its
    // first frame.
    audio.setMusicVolume(save_.options.musicVolume);
    audio.setEffectsVolume(save_.options.effectsVolume);

    vantrel::ui::UIStyleArchive& archive = vantrel::ui::UIStyleArchive::instance();
    archive.setCustomFactory(std::make_unique<ui_custom::TavWidgetsFactory>());
    archive.setDesignSize(1024.0f, 768.0f);

    vantrel::ui::Button::clickSound =
        audio.createSource("audio/sfx/ui/button_click.wav", false, 1.0f, {});
    vantrel::ui::Button::hoverSound = audio.createSource("audio/sfx/ui/cog.wav", true, 0.3f, {});

    vantrel::platform::mouseCursor.texture =
        vantrel::ui::loadImageFile("system/mouse.png", kCursorOptions);

    // Posted last, so the menus only open once the styles, the sounds and the cursor they rely on
    // are ready.
    frontEnd_.requests.postRequest("menu_group", vantrel::fsm::FSMRequestType::Push);
}

void InitTermState::exit() {
    // This runs before the base exit, so the save is written while the state is still active.
    save_.writeUnsaved();
    GameState::exit();
}

bool InitTermState::handleEvent(vantrel::input::InputEvent*) {
    return false;
}

}  // namespace tav::states
