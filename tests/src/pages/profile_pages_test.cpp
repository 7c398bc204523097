/*
 * Tests the profile list page and the new-profile page through the menu-pages fixture. The tests
 * drive the pages with open, tap, key and run, and read the names of the requests the state
 * machine receives; key 27 is Escape. They check one cell per profile at 280 pixels each, the
 * design area anchored to the screen's bottom edge, the slider arrows and scrolling, and selection
 * and deletion with a confirming question. They also check the character strip moving one plate
 * per scroll, profile creation, and the twenty-profile limit.
 */
#include "pages/select_game_menu_scene.h"
#include "pages/select_player_menu_scene.h"

#include "src/pages/menu_pages_fixture.h"
#include "src/pages/screen_reach.h"
#include "ui/label.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui_custom/character_thumb.h"

namespace tav::test {
namespace {

class ProfilePagesTest : public MenuPagesTest {
  protected:
    // Profiles of characters 1, 2, 3, ...; one made and deleted first, so ids and slots differ.
    void makeProfiles(int count) {
        save_->createProfile(1);
        save_->deleteProfile(save_->profiles[0].id);
        for (int i = 0; i < count; ++i) {
            // Characters repeat 1 to 6, so twenty profiles cycle through them more than three
            // times.
            save_->createProfile(static_cast<std::uint32_t>(i % 6 + 1));
        }
    }
    scenes::SelectGameMenuScene& list() { return profileList_->scene(); }
    scenes::SelectPlayerMenuScene& newProfile() { return newProfile_->scene(); }
    static std::u16string textOf(const vantrel::ui::Label* label) { return label->getText(); }
};

TEST_F(ProfilePagesTest, TheListHasOneCellPerProfileInSlotOrder) {
    for (int count : {0, 3, 20}) {
        SCOPED_TRACE(count);
        // The save is emptied each round so that the counts do not add up.
        save_->reset();
        makeProfiles(count);
        open("menu_group::select_game_menu");
        ASSERT_EQ(list().cellCount(), static_cast<std::size_t>(count));
        const float plate = 280.0f;
        for (int i = 0; i < count; ++i) {
            const auto& cell = list().cell(static_cast<std::size_t>(i));
            EXPECT_EQ(cell.profileId, save_->profiles[i].id);
            // Cells stack 280 pixels apart, so cell 2 stands at y 560.
            EXPECT_EQ(cell.root->getPosition().y, plate * static_cast<float>(i));
            EXPECT_NE(cell.thumb->characterImage(), nullptr);
            EXPECT_EQ(textOf(cell.stageLabel), u"Evolution stage 0");
            EXPECT_EQ(textOf(cell.levelsLabel), u"Levels completed: 0");
            EXPECT_EQ(textOf(cell.dateLabel), u"Created 2026-12-12 ") << "the date keeps its space";
            EXPECT_TRUE(cell.selectButton->isEnabled());
        }
        run(2.0);
        // Escape after two seconds pops the list within 1.3 s and returns to the main menu.
        key(27);
        EXPECT_EQ(namesOf(run(1.3)), std::vector<std::string>{"pop"});
        EXPECT_EQ(top(), "main_menu");
    }
}

TEST_F(ProfilePagesTest, TheListStandsOnTheScreensBottomEdge) {
    const vantrel::platform::Size screens[] = {
        {1280.0f, 720.0f}, {1024.0f, 768.0f}, {1280.0f, 1024.0f}, {1920.0f, 1080.0f}};
    for (const vantrel::platform::Size& screen : screens) {
        SCOPED_TRACE(screen.height);
        vantrel::platform::currentDisplayMode = {.width = screen.width, .height = screen.height};
        open("menu_group::select_game_menu");
        run(2.5);
        for (const char* name : {"structure_02_central", "title_lb", "structure_02_back_left"}) {
            // The group that carries the widget holds the design's 1024 x 768 from its origin.
            const vantrel::engine::Point design =
                list().widget(name).getParent()->getWorldPosition();
            // The design area is centred across the screen and its bottom meets the screen's
            // bottom. For 1280 x 720 that gives x 128 and y -48, so the group begins above the top
            // edge. For 1920 x 1080 it gives x 448 and y 312.
            EXPECT_EQ(design.x, (screen.width - 1024.0f) * 0.5f) << name;
            EXPECT_EQ(design.y + 768.0f, screen.height) << name;
        }
        key(27);
        run(1.3);
        ASSERT_EQ(top(), "main_menu");
    }
}

TEST_F(ProfilePagesTest, SliderArrowsMoveByPointSixAndScrollToMatch) {
    makeProfiles(3);
    open("menu_group::select_game_menu");
    const float content = 3 * 280.0f;
    // Each arrow moves the slider by 0.6 within the range 0 to 100.
    tap(list().button("slider_button_up_off"), 32.0f, 32.0f);
    EXPECT_EQ(list().slider().getValue(), 0.0f) << "nothing above 0";
    tap(list().button("slider_button_down_off"), 32.0f, 32.0f);
    tap(list().button("slider_button_down_off"), 32.0f, 32.0f);
    EXPECT_NEAR(list().slider().getValue(), 1.2f, 1e-4f);
    // The scroll is the slider value taken as a percentage of the content height. A value of 1.2
    // over three 280-pixel cells gives 0.012 × 840 = 10.08 pixels.
    EXPECT_NEAR(list().profileList().getScrollPosition(), 0.012f * content, 1e-3f);
    tap(list().button("slider_button_up_off"), 32.0f, 32.0f);
    EXPECT_NEAR(list().slider().getValue(), 0.6f, 1e-4f);
    EXPECT_NEAR(list().profileList().getScrollPosition(), 0.006f * content, 1e-3f);
    list().slider().setValue(100.0f);
    tap(list().button("slider_button_down_off"), 32.0f, 32.0f);
    EXPECT_EQ(list().slider().getValue(), 100.0f) << "nothing below 100";
}

TEST_F(ProfilePagesTest, ContinueSelectsTheProfilesSlotAndShowsLevelSelectionOnce) {
    makeProfiles(3);
    open("menu_group::select_game_menu");
    run(2.0);
    // The current profile is cleared so that only the tap can set it.
    save_->currentProfile = -1;
    tap(*list().cell(0).selectButton, 20.0f, 20.0f);
    EXPECT_EQ(list().cell(0).profileId, 1u);
    EXPECT_EQ(save_->currentProfile, 0) << "the slot of the tapped profile, not its id";
    // The delete tap and the Escape both come after select and are both ignored.
    tap(*list().cell(0).deleteButton, 20.0f, 20.0f);
    key(27);
    // Nothing is emitted for 1.1 s; then the pop and the change come within the next 0.2 s.
    EXPECT_TRUE(run(1.1).empty());
    EXPECT_EQ(namesOf(run(0.2)), (std::vector<std::string>{"pop", "change select_level_menu"}))
        << "later taps during the outro are ignored";
    EXPECT_TRUE(run(2.0).empty());
}

TEST_F(ProfilePagesTest, DeleteAsksFirstYesClosesBothPagesNoKeepsTheList) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        save_->reset();
        makeProfiles(3);
        const std::uint32_t first = save_->profiles[0].id;
        open("menu_group::select_game_menu");
        run(2.0);
        tap(*list().cell(0).deleteButton, 20.0f, 20.0f);
        run(0.5);
        EXPECT_EQ(top(), "yes_no_delete_game_menu");
        key(27);
        // While the question is on top, Escape queues nothing for the list beneath it.
        EXPECT_EQ(fsm_.queuedRequests(), 0u) << "Escape does not reach the list";
        tap(deleteQuestion_->scene().button(yes ? "yes_on_bt" : "no_on_bt"), 40.0f, 30.0f);
        run(0.5);
        // Yes removes the first profile and returns to the main menu, while no keeps all three and
        // returns to the list.
        EXPECT_EQ(save_->profileCount, yes ? 2 : 3);
        EXPECT_EQ(save_->findProfile(first) == -1, yes);
        EXPECT_EQ(top(), yes ? "main_menu" : "select_game_menu");
        if (!yes) {
            EXPECT_EQ(list().cellCount(), 3u) << "the list is as it was";
        }
        open("menu_group::select_game_menu");
        EXPECT_EQ(list().cellCount(), yes ? 2u : 3u);
        // The state machine is reset so the next round starts from the root.
        fsm_.popAll();
        fsm_.enterRoot();
    }
}

TEST_F(ProfilePagesTest, NewProfileStripMovesOnePlatePerFinishedScroll) {
    open("menu_group::select_player_menu");
    EXPECT_EQ(newProfile().selectedCharacter(), 3);
    // The strip opens on character 3 at -205, and each plate lies 285 pixels further on, so 4 is
    // at -490 and 6 at -1060.
    EXPECT_EQ(newProfile().strip().getScrollPositionH(), -205.0f);
    const auto& story =
        static_cast<const vantrel::ui::Label&>(newProfile().widget("character_story"));
    EXPECT_EQ(story.getLayoutFlags(), 0x82u);
    EXPECT_EQ(newProfile().storyTextId(3), "character_3_stage_0");
    run(1.1);
    auto& right = newProfile().button("arrow_right_bt");
    auto& left = newProfile().button("arrow_left_bt");
    for (auto [expected, position] : {std::pair{4, -490.0f}, {5, -775.0f}, {6, -1060.0f}}) {
        tap(right, 32.0f, 32.0f);
        EXPECT_EQ(newProfile().selectedCharacter(), expected) << "the story changes at the tap";
        run(0.35);
        EXPECT_FLOAT_EQ(newProfile().strip().getScrollPositionH(), position);
    }
    // At the last character the live right arrow hides and its disabled copy shows.
    EXPECT_EQ(right.getOpacity(), 0.0f);
    EXPECT_EQ(newProfile().widget("arrow_right_dis").getOpacity(), 1.0f);
    tap(right, 32.0f, 32.0f);
    EXPECT_EQ(newProfile().selectedCharacter(), 6) << "no seventh character";
    // Two presses within 0.3 s: one plate.
    tap(left, 32.0f, 32.0f);
    run(0.1);
    tap(left, 32.0f, 32.0f);
    run(0.35);
    // The second left tap, 0.1 s after the first, was dropped, so the strip moved by one plate,
    // from 6 to 5.
    EXPECT_EQ(newProfile().selectedCharacter(), 5);
    EXPECT_FLOAT_EQ(newProfile().strip().getScrollPositionH(), -775.0f);
    for (auto [expected, position] :
         {std::pair{4, -490.0f}, {3, -205.0f}, {2, 80.0f}, {1, 365.0f}}) {
        tap(left, 32.0f, 32.0f);
        run(0.35);
        EXPECT_EQ(newProfile().selectedCharacter(), expected);
        EXPECT_FLOAT_EQ(newProfile().strip().getScrollPositionH(), position);
    }
    EXPECT_EQ(left.getOpacity(), 0.0f);
    EXPECT_EQ(newProfile().widget("arrow_left_dis").getOpacity(), 1.0f);
}

// The cards, their frame and their corner cogs show whole at the top, and the buttons at the
// foot, on a screen shorter than the design as on the others.
TEST_F(ProfilePagesTest, TheNewProfilePageShowsItsCardsWholeOnEveryScreen) {
    const vantrel::platform::Size screens[] = {
        {1280.0f, 720.0f}, {1024.0f, 768.0f}, {1920.0f, 1080.0f}};
    for (const vantrel::platform::Size& screen : screens) {
        SCOPED_TRACE(screen.height);
        vantrel::platform::currentDisplayMode = {.width = screen.width, .height = screen.height};
        open("menu_group::select_player_menu");
        run(1.1);
        EXPECT_EQ(imagesOffScreen(newProfile().getUIRoot(), screen.height),
                  std::vector<std::string>{});
    }
}

// With the first or the last character in the middle, every slot the strip's view shows still
// holds a plate.
TEST_F(ProfilePagesTest, TheNewProfileStripHasNoEmptySlotAtItsEnds) {
    open("menu_group::select_player_menu");
    run(1.1);
    auto& strip = newProfile().strip();
    const auto holdsAPlate = [&strip](float x) {
        for (const vantrel::engine::Node* plate = strip.getFirstChild(); plate != nullptr;
             plate = plate->getNextSibling()) {
            // This gives the plate's left edge as seen in the view: its position plus the strip's
            // scroll.
            const float left = plate->getPosition().x + strip.getScrollPositionH();
            if (left <= x && x < left + scenes::SelectPlayerMenuScene::kPlateSpacing) {
                return true;
            }
        }
        return false;
    };
    // The strip's view: the width of the frame "bg_black_02" less 2.
    constexpr float kViewWidth = 1022.0f;
    for (const char* arrow : {"arrow_left_bt", "arrow_right_bt"}) {
        // Five presses are enough to reach either end. From 3, left needs two to reach 1, and from
        // 1, right needs five to reach 6.
        for (int press = 0; press < 5; ++press) {
            tap(newProfile().button(arrow), 32.0f, 32.0f);
            run(0.35);
        }
        SCOPED_TRACE(newProfile().selectedCharacter());
        // The view is sampled every 5 pixels from 0 to 1022, and each sample must fall inside some
        // plate.
        for (float x = 0.0f; x < kViewWidth; x += 5.0f) {
            EXPECT_TRUE(holdsAPlate(x)) << x;
        }
    }
}

TEST_F(ProfilePagesTest, ContinueCreatesTheProfileOfTheChosenCharacter) {
    makeProfiles(2);
    open("menu_group::select_player_menu");
    run(1.1);
    for (int i = 0; i < 2; ++i) {
        // Two right presses from character 3 choose character 5.
        tap(newProfile().button("arrow_right_bt"), 32.0f, 32.0f);
        run(0.35);
    }
    tap(newProfile().button("continue_bt"), 40.0f, 30.0f);
    // This Escape arrives during the exit and is ignored.
    key(27);
    EXPECT_TRUE(run(0.95).empty()) << "the exit runs for 1.0 s first";
    EXPECT_EQ(namesOf(run(0.1)), std::vector<std::string>{"change select_level_menu"});
    EXPECT_TRUE(run(1.5).empty()) << "Escape during the exit is ignored";
    ASSERT_EQ(save_->profileCount, 3);
    const SaveGameProfile* made = save_->currentProfileRecord();
    ASSERT_NE(made, nullptr);
    // Two profiles already existed, so the new one takes slot 2 and becomes current.
    EXPECT_EQ(made, &save_->profiles[2]);
    EXPECT_EQ(made->characterId, 5u);
    EXPECT_EQ(made->evolutionStage, 0u);
    // A new profile starts at stage 0 with level 1 reached.
    EXPECT_EQ(made->reachedLevel, 1);
}

TEST_F(ProfilePagesTest, WithTwentyProfilesTheNewProfilePageSaysSoAndCreatesNothing) {
    // Twenty profiles is the limit that the page refuses to go past.
    makeProfiles(20);
    ASSERT_EQ(save_->profileCount, 20);
    save_->currentProfile = -1;
    open("menu_group::select_player_menu");
    run(1.1);
    EXPECT_EQ(newProfile().widget("profiles_full_lb").getOpacity(), 0.0f);
    tap(newProfile().button("continue_bt"), 40.0f, 30.0f);
    EXPECT_EQ(newProfile().widget("profiles_full_lb").getOpacity(), 1.0f);
    EXPECT_TRUE(run(2.0).empty()) << "the page stays";
    EXPECT_EQ(save_->profileCount, 20);
    EXPECT_EQ(save_->currentProfile, -1);
    key(27);
    // With no profile current, Escape changes to the main menu rather than popping.
    EXPECT_EQ(namesOf(run(1.1)), std::vector<std::string>{"change main_menu"});
}

}  // namespace
}  // namespace tav::test
