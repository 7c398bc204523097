#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pages/level_tally.h"
#include "pages/menu_scene.h"

class SaveGame;

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace tav::ui_custom {
class NumberStripe;
}  // namespace tav::ui_custom

namespace tav::scenes {

class LoadingPageScene;

// The end-of-level page: it scores the level just won and books the result as the level hands
// it over; on its entry it counts the score up bonus by bonus with the medals sliding in, and
// offers to play the level again or to go back to the level list. It never takes an event from
// the background page beneath it.
class EndGameMenuScene final : public MenuScene {
  public:
    // loadingPage reaches the loading page, which the page fills before asking for it; the owner
    // of both pages gives it. Without it the page cannot start a level.
    EndGameMenuScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                     std::function<LoadingPageScene&()> loadingPage = {});

    // The level's hand-over, before any page after the level is built, so that a page that
    // cannot be shown loses no win: scores the level, books the tally in the current profile and
    // writes the save. The page's next entry counts this tally up. A level table that cannot be
    // read throws vantrel::engine::ResourceError, once the win is booked without its time bonus.
    void recordLevelResult(const LevelResult& result);

    void activate() override;
    void deactivate() override;
    void update(double dt) override;
    bool consumesEvent(const vantrel::input::InputEvent* event,
                       vantrel::engine::Node* captured) const override;

    // The score of the last entry.
    const LevelTally& tally() const { return tally_; }

  private:
    struct MedalRow {
        std::string_view bronze;
        std::string_view silver;
        std::string_view gold;
    };

    void stretchToScreen();
    ui_custom::NumberStripe& stripe(std::string_view name) const;
    vantrel::ui::StretchedImage& stretchedImage(std::string_view name) const;

    // The count-up, each step started by the one before.
    void countTimeBonus();
    void countPurityBonus();
    void countParticleLossBonus();
    void countGemBonus();
    void showMedal(std::int32_t grade, const MedalRow& row,
                   std::shared_ptr<vantrel::engine::Invocation> next);
    void playBronzeMedalSound();
    void playSilverMedalSound();
    void playGoldMedalSound();

    void onRetry();
    void onContinue();
    void startRetry();
    void goToLevelList();

    SaveGame& save_;
    std::function<LoadingPageScene&()> loadingPage_;
    LevelTally tally_;
    ButtonHover continue_;
    ButtonHover retry_;
    std::shared_ptr<vantrel::audio::AudioSource> countSound1_;
    std::shared_ptr<vantrel::audio::AudioSource> countSound2_;
    std::array<std::shared_ptr<vantrel::audio::AudioSource>, 3> medalSounds_;
};

}  // namespace tav::scenes
