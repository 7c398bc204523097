/*
 * Tests the evolution page for a profile of character 2. Activating the page saves the raised
 * stage at once and pauses the music. It stacks the old and new character pictures in one spot and
 * fades the new one in. The tests also check that its full-width images stretch across a screen
 * wider than the design, that its images stay on screen at several heights, that its cogs keep off
 * the continue plate, and that continue queues the next page straight away. The fixture sets the
 * design size, the widget factory and the display mode before it builds the page over the new
 * profile. Each test activates and deactivates the page itself.
 */
#include "pages/player_evolution_menu_scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "fsm/fsm.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "math/strings.h"
#include "profile/save_game.h"
#include "src/front_end_fixture.h"
#include "src/pages/screen_reach.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/text_manager.h"
#include "ui/ui_root.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/character_thumb.h"
#include "ui_custom/tav_widgets_factory.h"

namespace tav::test {
namespace {

using scenes::PlayerEvolutionMenuScene;
using vantrel::ui::StretchedImage;

// The evolution page over the game's data on a 1280 x 1024 screen, larger than the 1024 x 768
// design, built alone; the test carries out nothing of what it requests.
class PlayerEvolutionMenuTest : public FrontEndTest {
  protected:
    // All of these settings are read when the page is built, so they must come before the emplace
    // below. Character 2 is why the pictures checked later are named char2_stage0 and
    // char2_stage1.
    void SetUp() override {
        FrontEndTest::SetUp();
        auto& archive = vantrel::ui::UIStyleArchive::instance();
        archive.setDesignSize(1024.0f, 768.0f);
        archive.setCustomFactory(std::make_unique<ui_custom::TavWidgetsFactory>());
        vantrel::platform::currentDisplayMode = {.width = 1280.0f, .height = 1024.0f};
        save_->read();
        ASSERT_TRUE(save_->createProfile(2));
        // The display mode set just above is 1280 wide, which is the width screenWideImages looks
        // for.
        page_.emplace("ui/player_evolution_menu/player_evolution_menu.xml", frontEnd_, *save_);
    }
    void TearDown() override {
        // The page is destroyed before the base fixture's own teardown runs.
        page_.reset();
        FrontEndTest::TearDown();
    }

    static std::string pictureOf(const ui_custom::CharacterThumb* thumb) {
        // An empty name stands for a missing thumb or picture, so a find on the result fails the
        // expectation instead of dereferencing null.
        return thumb != nullptr && thumb->characterImage() != nullptr
                   ? thumb->characterImage()->getTexture()->name
                   : "";
    }
    static const std::u16string& storyOf(const PlayerEvolutionMenuScene& page) {
        // The reference dynamic_cast throws std::bad_cast if the widget is not a Label, which
        // fails the test.
        return dynamic_cast<const vantrel::ui::Label&>(page.widget("character_story")).getText();
    }

    // The stage as the next start of the game reads it.
    std::uint32_t storedStage() const { return storedSave().profiles[0].evolutionStage; }

    // The full-width images the page added to its root, in drawing order.
    static std::vector<const StretchedImage*> screenWideImages(PlayerEvolutionMenuScene& page) {
        std::vector<const StretchedImage*> found;
        // Only the root's direct children are walked. The exact 1280 match picks out images
        // stretched to the screen, and narrower ones are skipped.
        for (auto* node = page.getUIRoot().getFirstChild(); node != nullptr;
             node = node->getNextSibling()) {
            const auto* image = dynamic_cast<const StretchedImage*>(node);
            if (image != nullptr && image->getWidth() == 1280.0f) {
                found.push_back(image);
            }
        }
        return found;
    }

    GameFSM fsm_;
    FrontEnd frontEnd_{fsm_, recordingServices()};
    // Made once the save exists.
    std::optional<PlayerEvolutionMenuScene> page_;
};

TEST_F(PlayerEvolutionMenuTest, TheNewStageIsSavedAtOnceAndItsPictureFadesInOverTheOld) {
    auto& audio = vantrel::audio::AudioSystem::instance();
    // The music is started first so that the test can see the page pause it.
    audio.playMusic("audio/music/main_theme.wav");
    page_->activate();

    // The profile was created at stage 0, so 1 is the raised stage, read back from the stored
    // save.
    EXPECT_EQ(storedStage(), 1u) << "saved before anything is shown";
    EXPECT_EQ(audio.getMusicSource()->getState(), vantrel::audio::AudioSourceState::paused);
    EXPECT_NE(pictureOf(page_->oldThumb()).find("char2_stage0.png"), std::string::npos);
    EXPECT_NE(pictureOf(page_->newThumb()).find("char2_stage1.png"), std::string::npos);
    // Both stand where the file places the character, the new one drawn over the old one.
    EXPECT_EQ(page_->newThumb()->getWorldPosition(), page_->oldThumb()->getWorldPosition());
    EXPECT_EQ(page_->newThumb()->getWorldPosition(),
              page_->requireElement("character_tumb_start").getWorldPosition());
    // The new thumb follows the old one among its siblings, so it is drawn after it and therefore
    // on top.
    EXPECT_EQ(page_->oldThumb()->getNextSibling(), page_->newThumb());
    EXPECT_EQ(page_->newThumb()->labelImage()->getPosition(),
              (vantrel::engine::Point{-45.0f, 170.0f}));

    const std::u16string& newStory =
        vantrel::ui::TextManager::instance().getText("character_2_stage_1");
    ASSERT_FALSE(newStory.empty());
    EXPECT_EQ(storyOf(*page_), newStory) << "the story of the raised stage";

    vantrel::ui::Image& picture = *page_->newThumb()->characterImage();
    // The fade starts fully transparent. After 4.9 s it is between 0.9 and 1, and after 5.0 s in
    // total it is exactly 1, so the fade lasts five seconds.
    EXPECT_EQ(picture.getOpacity(), 0.0f);
    page_->updateAnimations(4.9);
    EXPECT_GT(picture.getOpacity(), 0.9f);
    EXPECT_LT(picture.getOpacity(), 1.0f);
    page_->updateAnimations(0.1);
    EXPECT_EQ(picture.getOpacity(), 1.0f);
    page_->deactivate();
}

TEST_F(PlayerEvolutionMenuTest, TheBandAndTheBarReachAcrossTheWholeScreen) {
    page_->activate();
    const std::vector<const StretchedImage*> wide = screenWideImages(*page_);
    // Exactly two images are expected, in drawing order: the top band first, then the bar.
    ASSERT_EQ(wide.size(), 2u);
    // The top band: from the screen's corner down to the interface's own band.
    const StretchedImage& band = *wide[0];
    EXPECT_EQ(band.getWorldPosition(), (vantrel::engine::Point{0.0f, 0.0f}));
    // The band covers the 15-pixel strip above plus the 128-pixel band of the interface.
    EXPECT_EQ(band.getHeight(), 15.0f + 128.0f);
    // The bar at the place and z order of the file's, over the raised character frame.
    const auto& structure = dynamic_cast<const StretchedImage&>(page_->widget("structure_04"));
    const StretchedImage& bar = *wide[1];
    EXPECT_EQ(bar.getWorldPosition().x, 0.0f);
    EXPECT_EQ(bar.getWorldPosition().y, structure.getWorldPosition().y);
    EXPECT_EQ(bar.getHeight(), structure.getHeight());
    // The bar takes structure_04's z, and the character list container stands at z 3.
    EXPECT_EQ(bar.getZ(), structure.getZ());
    EXPECT_EQ(page_->widget("character_list_container").getZ(), 3.0f);
    page_->deactivate();
}

// The card and its frame show whole at the top, and continue at the foot, on a screen shorter
// than the design as on the others.
TEST_F(PlayerEvolutionMenuTest, TheCardShowsWholeOnEveryScreen) {
    // The heights run shorter than the 768 design, equal to it, and taller than it.
    const vantrel::platform::Size screens[] = {
        {1280.0f, 720.0f}, {1024.0f, 768.0f}, {1920.0f, 1080.0f}};
    for (const vantrel::platform::Size& screen : screens) {
        SCOPED_TRACE(screen.height);
        vantrel::platform::currentDisplayMode = {.width = screen.width, .height = screen.height};
        // The page is reactivated under each display mode so that it lays out for that screen. One
        // second of animation passes before the check.
        page_->activate();
        page_->updateAnimations(1.0);
        EXPECT_EQ(imagesOffScreen(page_->getUIRoot(), screen.height), std::vector<std::string>{});
        page_->deactivate();
    }
}

// The cogs beside continue turn with it; none of them may cover its plate.
TEST_F(PlayerEvolutionMenuTest, TheCogsStandClearOfTheContinuePlate) {
    page_->activate();
    const vantrel::ui::Button& button = page_->button("continue_bt");
    const vantrel::engine::Point plate = button.getWorldPosition();
    const float plateRight = plate.x + static_cast<float>(button.getTexture()->imageWidth);
    const float plateBottom = plate.y + static_cast<float>(button.getTexture()->imageHeight);
    for (const char* name : {"cog_01", "cog_02", "cog_05", "cog_06"}) {
        SCOPED_TRACE(name);
        const vantrel::ui::Image& cog = page_->image(name);
        const vantrel::engine::Point at = cog.getWorldPosition();
        // The cog's top-left corner is its world position less its anchor.
        const float left = at.x - cog.getAnchorX();
        const float top = at.y - cog.getAnchorY();
        // Two boxes meet when each one's left edge lies before the other's right edge and each top
        // lies above the other's bottom. For example, a plate at x 400 and 200 wide ends at 600,
        // so a cog starting at 590 meets it if they also overlap vertically. A cog starting at
        // exactly 600 does not, because the comparisons are strict.
        const bool meets = left < plateRight &&
                           plate.x < left + static_cast<float>(cog.getTexture()->imageWidth) &&
                           top < plateBottom &&
                           plate.y < top + static_cast<float>(cog.getTexture()->imageHeight);
        EXPECT_FALSE(meets) << "over the plate from x " << left;
    }
    page_->deactivate();
}

TEST_F(PlayerEvolutionMenuTest, ContinueLeadsAtOnceToTheTallyWithTheStageAlreadySaved) {
    page_->activate();
    page_->updateAnimations(0.5);
    const vantrel::engine::Point at = page_->button("continue_bt").getWorldPosition();
    // The press and the tap land 8 pixels inside the button's corner, and both are needed to
    // register a tap.
    vantrel::input::InputEvent press{
        .type = vantrel::input::kPointerBegan, .x = at.x + 8.0f, .y = at.y + 8.0f};
    vantrel::input::InputEvent tap = press;
    tap.type = vantrel::input::kTap;
    page_->handleInputEvent(&press);
    page_->handleInputEvent(&tap);

    ASSERT_EQ(fsm_.queuedRequests(), 1u) << "no fade-out";
    EXPECT_EQ(fsm_.queuedRequest(0).kind, vantrel::fsm::FSMRequestType::Change);
    // The target is compared as the hash of the page's name.
    EXPECT_EQ(fsm_.queuedRequest(0).targetId, vantrel::math::hashName("menu_group::end_game_menu"));
    EXPECT_LT(page_->newThumb()->characterImage()->getOpacity(), 1.0f);
    // The stage is unchanged by continue, because activation already saved it.
    EXPECT_EQ(storedStage(), 1u);
    page_->deactivate();
}

TEST_F(PlayerEvolutionMenuTest,
       ACharacterMissingFromTheTableStillEvolvesAndNoProfileChangesNothing) {
    // Character 9 is not in the table. The label keeps the file's own text and both thumbs stay
    // empty, yet the stage is still raised.
    save_->currentProfileRecord()->characterId = 9;
    page_->activate();
    const std::u16string fileText = vantrel::ui::TextManager::instance().getText("evolution_story");
    EXPECT_EQ(storyOf(*page_), fileText) << "the label keeps the text of the file";
    EXPECT_EQ(page_->oldThumb()->getChildCount(), 0u);
    EXPECT_EQ(page_->newThumb()->getChildCount(), 0u);
    EXPECT_EQ(storedStage(), 1u);
    page_->deactivate();

    // No profile current at all: nothing to show and nothing to raise.
    save_->currentProfile = -1;
    page_->activate();
    EXPECT_EQ(page_->oldThumb(), nullptr);
    EXPECT_EQ(page_->newThumb(), nullptr);
    // With no profile, the stored stage is still the 1 saved by the first activation.
    EXPECT_EQ(storedStage(), 1u);
    page_->deactivate();
}

}  // namespace
}  // namespace tav::test
