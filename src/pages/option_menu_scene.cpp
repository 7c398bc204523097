/*
 * Builds the options page each time it activates: the back and apply buttons, arrows for screen
 * size and language, and two volume sliders, each choice shown by making only its own label
 * visible. The sliders act on the audio system as they move and redraw a level bar and three cogs,
 * while the arrows only change the selection. Apply stores a new language and leaves the page
 * rebuild to update(), which asks about a changed screen size afterwards; with no language change,
 * a changed size is switched to and pushed to the yes/no question at once. The question's yes
 * stores the size and its no goes back to resolutionInUse_; back saves the volumes and leaves,
 * asking first when the size differs.
 */
#include "pages/option_menu_scene.h"

#include <utility>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "input/input_event.h"
#include "pages/yes_no_scene.h"
#include "profile/language_code.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/current_language.h"
#include "ui/image.h"
#include "ui/slider.h"
#include "ui/text_manager.h"
#include "ui/ui_root.h"
#include "ui/ui_style_archive.h"

namespace tav::scenes {

using vantrel::engine::makeClassInvocation;
using vantrel::fsm::FSMRequestType;
using vantrel::ui::Image;

namespace {

// The state that onBack and restoreResolutionInUseAndLeave change to.
constexpr const char* kMainMenu = "menu_group::main_menu";

}  // namespace

// Label widget names indexed by table entry: the same number picks the label here and the size in
// supportedDisplayModes in switchDisplayTo, so the two orders must match.
const std::array<const char*, OptionMenuScene::kResolutions> OptionMenuScene::kResolutionLabels{
    "q_1024x768", "w_1280x720",  "q_1280x1024", "w_1344x756", "w_1440x900",
    "w_1600x900", "w_1680x1050", "w_1920x1080", "q_2560x1440"};

// Label widget names indexed by selectedLanguage_, the same number that onApply stores as the
// save's language index and passes to languageCode.
const std::array<const char*, OptionMenuScene::kLanguages> OptionMenuScene::kLanguageLabels{
    "en_lb", "fr_lb", "de_lb", "es_lb", "it_lb", "ru_lb", "jp_lb", "cn_lb"};

// Each button is paired with its cogs and an angle per cog; back's two cogs carry opposite signs.
OptionMenuScene::OptionMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                                 const vantrel::platform::DisplayModeProvider& displayModes)
    : MenuScene(std::move(interfaceFile), frontEnd),
      save_(save),
      displayModeProvider_(displayModes),
      back_("back_bt", {{"cog_01", 360.0f}, {"cog_02", -360.0f}}),
      apply_("apply_bt", {{"cog_03", 360.0f}}) {}

// MenuScene::activate builds the widgets first, so every lookup below finds the new build; the
// selection state is then rebuilt from the screen and the save rather than kept from a previous
// activation.
void OptionMenuScene::activate() {
    MenuScene::activate();
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    for (auto& sound : cogSliderSounds_) {
        // Both slots are refilled on every activation, replacing the sources of the previous
        // build.
        sound = audio.createSource("audio/sfx/ui/cog_slider.wav", false, 0.3f, {});
    }
    // The click sound is turned off on both buttons because onBack and onApply play clickSound_
    // themselves, and only on some of their paths.
    bindButton(back_, this, &OptionMenuScene::onBack).setClickSoundEnabled(false);
    button("back_bt").setHoverSoundEnabled(true);
    bindButton(apply_, this, &OptionMenuScene::onApply).setClickSoundEnabled(false);
    button("apply_bt").setHoverSoundEnabled(true);
    centerCogs({"cog_01", "cog_02", "cog_03"});
    effectsCogs_ = {&image("cog_04"), &image("cog_06"), &image("cog_07")};
    musicCogs_ = {&image("cog_08"), &image("cog_09"), &image("cog_10")};
    for (Image* cog : effectsCogs_) {
        cog->centerAnchor();
    }
    for (Image* cog : musicCogs_) {
        cog->centerAnchor();
    }

    // The selection starts at the entry in use, so apply with no arrow pressed asks no question.
    resolutionInUse_ = currentResolution();
    selectedResolution_ = resolutionInUse_;
    // Cleared here and filled only by findAvailableResolutions at the end, so no entry from an
    // earlier display stays marked.
    resolutionAvailable_.fill(false);
    showOnly(kResolutionLabels, static_cast<std::size_t>(selectedResolution_));
    button("screen_resolution_arrow_left_bt")
        .setOnClick(makeClassInvocation(this, &OptionMenuScene::previousResolution));
    button("screen_resolution_arrow_right_bt")
        .setOnClick(makeClassInvocation(this, &OptionMenuScene::nextResolution));

    // The language selection starts from the saved index, not from any earlier unapplied choice.
    selectedLanguage_ = static_cast<std::int32_t>(save_.options.languageIndex);
    widget("disabled_bt").setOpacity(0.0f);
    showOnly(kLanguageLabels, static_cast<std::size_t>(selectedLanguage_));
    button("language_arrow_left_bt")
        .setOnClick(makeClassInvocation(this, &OptionMenuScene::previousLanguage));
    button("language_arrow_right_bt")
        .setOnClick(makeClassInvocation(this, &OptionMenuScene::nextLanguage));

    musicLevelBar_ =
        &makeLevelBar("music_volume_slider", 12.0f, &OptionMenuScene::onMusicVolumeChanged);
    // The slider already holds the volume from makeLevelBar; this draws its bar and cogs to match.
    showVolume(*musicLevelBar_, musicCogs_, audio.getMusicVolume());
    effectsLevelBar_ =
        &makeLevelBar("effects_volume_slider", 9.0f, &OptionMenuScene::onEffectsVolumeChanged);
    showVolume(*effectsLevelBar_, effectsCogs_, audio.getEffectsVolume());
    // These widgets stay in the file but are hidden on every build.
    for (const char* hidden :
         {"screen_resolution_mask", "language_mask", "slider_level", "version"}) {
        widget(hidden).setOpacity(0.0f);
    }

    findAvailableResolutions();
    clickSound_ = audio.createSource("audio/sfx/ui/button_click.wav", false, 0.9f, {});
    fadeIn(0.5f);
}

// Clearing the flag drops a rebuild asked for just before leaving, so it never runs on a page that
// is gone.
void OptionMenuScene::deactivate() {
    for (const auto& sound : cogSliderSounds_) {
        if (sound != nullptr) {
            sound->stop();
        }
    }
    rebuildPending_ = false;
    MenuScene::deactivate();
}

void OptionMenuScene::update(double) {
    // The flag is cleared before the rebuild, so each apply leads to exactly one rebuild.
    if (rebuildPending_) {
        rebuildPending_ = false;
        applyLanguage();
    }
}

void OptionMenuScene::handleInputEvent(vantrel::input::InputEvent* event) {
    // The base class handles the event first, then Escape also acts as the back button.
    MenuScene::handleInputEvent(event);
    if (vantrel::input::isEscapeKey(*event)) {
        onBack();
    }
}

bool OptionMenuScene::consumesEvent(const vantrel::input::InputEvent* event,
                                    vantrel::engine::Node*) const {
    // True only for Escape, whatever widget has the capture, so that key never reaches anything
    // else.
    return vantrel::input::isEscapeKey(*event);
}

// Sets the shown index to opacity 1 and every other label to 0; for example, shown 2 of 9 labels
// leaves only labels[2] visible, and an index past the end hides them all.
void OptionMenuScene::showOnly(std::span<const char* const> labels, std::size_t shown) const {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        widget(labels[i]).setOpacity(i == shown ? 1.0f : 0.0f);
    }
}

// supportedModeIndex gives -1 when the screen's size matches no table entry; the saved index is
// used in that case.
std::int32_t OptionMenuScene::currentResolution() const {
    const vantrel::platform::DisplayMode& screen = vantrel::platform::currentDisplayMode;
    const int index = vantrel::platform::supportedModeIndex(screen.width, screen.height);
    return index != -1 ? index : static_cast<std::int32_t>(save_.options.resolutionIndex);
}

// getDisplayModes fills displayModes_ and returns how many it wrote; each mode whose size is in
// the table marks that entry, a repeated size marks it again harmlessly, and entries the display
// lacks stay false.
void OptionMenuScene::findAvailableResolutions() {
    const std::size_t count =
        vantrel::platform::getDisplayModes(displayModeProvider_, displayModes_);
    for (std::size_t i = 0; i < count; ++i) {
        const int index =
            vantrel::platform::supportedModeIndex(displayModes_[i].width, displayModes_[i].height);
        if (index != -1) {
            resolutionAvailable_[static_cast<std::size_t>(index)] = true;
        }
    }
}

// Binds the slider to the handler, adds its level bar dy below it, and sets the slider to the
// matching volume as a percentage, for example 0.75 becomes 75.
Image& OptionMenuScene::makeLevelBar(const char* sliderName, float dy,
                                     void (OptionMenuScene::*changed)(float)) {
    auto& slider = widgetOf<vantrel::ui::Slider>(sliderName);
    slider.setOnValueChanged(makeClassInvocation<OptionMenuScene, float>(this, changed, 0.0f));
    Image& bar = addSliderLevelBar(slider, dy);
    // The volume is chosen by comparing the handler pointer: the music handler reads the music
    // volume, and any other reads the effects volume.
    const float volume = changed == &OptionMenuScene::onMusicVolumeChanged
                             ? vantrel::audio::AudioSystem::instance().getMusicVolume()
                             : vantrel::audio::AudioSystem::instance().getEffectsVolume();
    slider.setValue(volume * 100.0f);
    return bar;
}

void OptionMenuScene::showVolume(Image& bar, const std::array<Image*, 3>& cogs,
                                 float volume) const {
    // The scale is 0.9·volume + 0.05, so volume 0 gives 0.05, 0.5 gives 0.5 and 1 gives 0.95; the
    // cogs turn 360·volume, with the middle one reversed, so 0.5 gives 180, −180 and 180.
    bar.setTextureScale(volume - (volume - 0.5f) * 0.1f, 1.0f);
    turnTo(*cogs[0], 360.0f * volume);
    turnTo(*cogs[1], -360.0f * volume);
    turnTo(*cogs[2], 360.0f * volume);
}

// The same value draws the gauge and sets the audio volume; the save gets it only in onBack.
void OptionMenuScene::onMusicVolumeChanged(float position) {
    playFirstIdle(cogSliderSounds_);
    showVolume(*musicLevelBar_, musicCogs_, position);
    vantrel::audio::AudioSystem::instance().setMusicVolume(position);
}

void OptionMenuScene::onEffectsVolumeChanged(float position) {
    playFirstIdle(cogSliderSounds_);
    showVolume(*effectsLevelBar_, effectsCogs_, position);
    vantrel::audio::AudioSystem::instance().setEffectsVolume(position);
}

void OptionMenuScene::stepResolution(std::int32_t step) {
    const auto count = static_cast<std::int32_t>(kResolutions);
    // Every entry is tried at most once, so a display offering none leaves the selection alone.
    for (std::int32_t tried = 1; tried <= count; ++tried) {
        const std::int32_t candidate =
            ((selectedResolution_ + step * tried) % count + count) % count;
        if (resolutionAvailable_[static_cast<std::size_t>(candidate)]) {
            selectedResolution_ = candidate;
            break;
        }
    }
    showOnly(kResolutionLabels, static_cast<std::size_t>(selectedResolution_));
}

void OptionMenuScene::nextResolution() {
    stepResolution(1);
}

void OptionMenuScene::previousResolution() {
    stepResolution(-1);
}

void OptionMenuScene::stepLanguage(std::int32_t step) {
    // Languages wrap with no availability check, for example 0 stepped back becomes 7.
    selectedLanguage_ = ((selectedLanguage_ + step) % kLanguages + kLanguages) % kLanguages;
    showOnly(kLanguageLabels, static_cast<std::size_t>(selectedLanguage_));
}

void OptionMenuScene::nextLanguage() {
    stepLanguage(1);
}

void OptionMenuScene::previousLanguage() {
    stepLanguage(-1);
}

// at() throws for an index outside the table; the mode is always set to 60 Hz and 32 bits per
// pixel.
void OptionMenuScene::switchDisplayTo(std::int32_t index) {
    const vantrel::platform::Size size =
        vantrel::platform::supportedDisplayModes.at(static_cast<std::size_t>(index));
    frontEnd().services.setDisplayMode({.width = size.width,
                                        .height = size.height,
                                        .refreshRate = 60,
                                        .bitsPerPixel = 32,
                                        .valid = 1});
    const vantrel::ui::UIStyleArchive& archive = vantrel::ui::UIStyleArchive::instance();
    // This centres the design area on the screen, for example a 1920-wide screen and a 1280-wide
    // design give x = 320; the root is moved only when its position differs.
    const float x = (size.width - archive.getDesignWidth()) * 0.5f;
    const float y = (size.height - archive.getDesignHeight()) * 0.5f;
    const vantrel::engine::Point at = getUIRoot().getPosition();
    if (at.x != x || at.y != y) {
        getUIRoot().setPosition(x, y);
    }
}

// The display switches before the question appears, so the player answers while seeing the new
// size; yes always stores it and no runs onNo.
void OptionMenuScene::askAboutResolution(void (OptionMenuScene::*onNo)()) {
    switchDisplayTo(selectedResolution_);
    YesNoScene& question = YesNoScene::of(frontEnd().requests, kQuestion);
    question.setYesCallback(makeClassInvocation(this, &OptionMenuScene::storeResolution));
    question.setNoCallback(makeClassInvocation(this, onNo));
    post(kQuestion, FSMRequestType::Push);
}

void OptionMenuScene::onApply() {
    // A second click before the rebuild has run does nothing.
    if (rebuildPending_) {
        return;
    }
    const bool sameSize = selectedResolution_ == resolutionInUse_;
    // The click plays only when no question will follow, since a changed size brings up the
    // question instead.
    if (sameSize) {
        clickSound_->play();
    }
    // A language change returns before the size check; applyLanguage asks about the size after the
    // rebuild, and it writes the save there too.
    if (selectedLanguage_ != static_cast<std::int32_t>(save_.options.languageIndex)) {
        save_.options.languageIndex = static_cast<std::uint32_t>(selectedLanguage_);
        vantrel::engine::Engine::instance().getResourceManager()->setLanguageFolder(
            std::string(languageCode(save_.options.languageIndex)));
        vantrel::ui::currentLanguage = save_.options.languageIndex;
        // The rebuild deletes this button and the handler running now: it waits for the update.
        rebuildPending_ = true;
        return;
    }
    if (!sameSize) {
        askAboutResolution(&OptionMenuScene::restoreResolutionInUse);
    }
}

// activate resets the selection to the current screen's entry, so the choice is kept across the
// rebuild and shown again. The texts are reloaded between deactivate and activate, so the new
// widgets get the new language.
void OptionMenuScene::applyLanguage() {
    const std::int32_t kept = selectedResolution_;
    deactivate();
    vantrel::ui::TextManager::instance().reload();
    activate();
    selectedResolution_ = kept;
    showOnly(kResolutionLabels, static_cast<std::size_t>(selectedResolution_));
    save_.write();
    if (selectedResolution_ != resolutionInUse_) {
        askAboutResolution(&OptionMenuScene::restoreResolutionInUse);
    }
}

// The volumes are saved on every way out, even when the question comes first. Its no restores the
// size and leaves, while its yes stores the size and stays on the page.
void OptionMenuScene::onBack() {
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    save_.options.musicVolume = audio.getMusicVolume();
    save_.options.effectsVolume = audio.getEffectsVolume();
    save_.write();
    if (selectedResolution_ != resolutionInUse_) {
        askAboutResolution(&OptionMenuScene::restoreResolutionInUseAndLeave);
        return;
    }
    clickSound_->play();
    post(kMainMenu, FSMRequestType::Change);
}

// Once the selection is made the one in use, later comparisons see no pending change.
void OptionMenuScene::storeResolution() {
    save_.options.resolutionIndex = static_cast<std::uint32_t>(selectedResolution_);
    resolutionInUse_ = selectedResolution_;
    save_.write();
}

void OptionMenuScene::restoreResolutionInUse() {
    // Switches back to the size in use; the selection and its label stay as chosen.
    switchDisplayTo(resolutionInUse_);
}

void OptionMenuScene::restoreResolutionInUseAndLeave() {
    restoreResolutionInUse();
    post(kMainMenu, FSMRequestType::Change);
}

}  // namespace tav::scenes
