/*
 * Tests drive the level selection page inside the game's state machine without entering it through
 * the machine. Each test writes a level table and text list, sets the profile's reached level,
 * medals and scores, and opens the page. It then steps time in 1/60 s frames and sends pointer and
 * key events straight to the page. Assertions read plate positions, the strip's scroll offset, the
 * slider, the panel's goal slots and rare particle, and the requests the page queues. Tests that
 * loop over cases deactivate the page and clear open_ before the next activate, because TearDown
 * deactivates only while open_ is set.
 */
#include "pages/select_level_menu_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/resources/resource_error.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "math/strings.h"
#include "pages/level_strip.h"
#include "pages/level_tally.h"
#include "profile/save_game.h"
#include "src/front_end_fixture.h"
#include "states/game_fsm.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/text_manager.h"
#include "ui_custom/number_stripe.h"

namespace tav::test {
namespace {

using scenes::SelectLevelMenuScene;
using vantrel::engine::Point;

// The fixture table's size. With it the strip's content width is 59 plate widths, the scroll that
// brings the last level's plate to the left edge, and plate(kLevels) is the end plate after the
// last level.
constexpr int kLevels = 60;

// The descriptions the panel tests read; every other level has one goal.
const char* descriptionOf(int level) {
    // The tests below read the '#'-separated fields as the story, then the rare particle as
    // colour/state, then one field per goal. So level 1 has a red gas rare and one green goal of
    // type X, level 2 has four goals, and level 3 has a pink solid rare and no goal.
    switch (level) {
        case 1:
            return "story#red/gas#green/X#";
        case 2:
            return "Four goals#blue/liquid#red/liquid#green/gas#yellow/solid#white/liquid#";
        case 3:
            return "Odd#pink/solid#";
        default:
            return "Plain#blue/liquid#cyan/liquid#";
    }
}

// The page inside the game's own state machine, which it is never entered through: the test
// builds it, steps it and reads the requests it queues. The level table and its texts are a
// fixture of 60 levels in a device folder of the scratch write folder, which the resource
// manager tries before the data folder.
class SelectLevelMenuTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        preparePages();
        // The machine reads the save when it is made, as the game starts.
        fsm_.emplace(*save_, recordingServices());
        // The created profile becomes current, as the save tests show, so profile() below
        // dereferences a record; the ASSERT stops the test before a null one is used.
        ASSERT_TRUE(save_->createProfile(2));
    }
    // A test that deactivated the page itself clears open_, so the page is not deactivated a
    // second time here.
    void TearDown() override {
        if (open_) {
            page().deactivate();
        }
        // The machine, built from the base fixture's save and services, is destroyed before the
        // base fixture tears those down.
        fsm_.reset();
        FrontEndTest::TearDown();
    }

    // Writes levelCount levels that share one level file and par time. Level N's title and
    // description ids resolve to "Title N" and descriptionOf(N). The files go to the "fixture"
    // device folder, and the folder is switched so the next activate reads them.
    void useLevelFixture(int levelCount = kLevels) {
        const std::filesystem::path folder = root_ / "Quillmere" / "fixture" / "en";
        std::filesystem::create_directories(folder / "config");
        std::filesystem::create_directories(folder / "ui");
        std::ofstream levels(folder / "config" / "levels.xml");
        std::ofstream texts(folder / "ui" / "ptextlist.xml");
        levels << "<levels>\n";
        texts << "<texts>\n";
        for (int level = 1; level <= levelCount; ++level) {
            const std::string id = "fixture_" + std::to_string(level);
            levels << "<level filename=\"level_01.level\" partime=\"30\" title_text=\"" << id
                   << "_title\" description_text=\"" << id << "_description\"/>\n";
            texts << "<text id=\"" << id << "_title\">Title " << level << "</text>\n"
                  << "<text id=\"" << id << "_description\">" << descriptionOf(level)
                  << "</text>\n";
        }
        levels << "</levels>\n";
        texts << "</texts>\n";
        // Closing flushes both files before the device folder switch and the text reload read
        // them; without it the ofstreams could still hold their buffered text.
        levels.close();
        texts.close();
        resources_->setDeviceFolder("fixture");
        // The text manager is a single instance; without the reload it keeps the texts read before
        // this fixture's ids existed.
        vantrel::ui::TextManager::instance().reload();
    }

    SaveGameProfile& profile() { return *save_->currentProfileRecord(); }
    SelectLevelMenuScene& page() {
        return pageScene<SelectLevelMenuScene>(*fsm_, "menu_group::select_level_menu");
    }

    // open_ records that TearDown owes this page a deactivate.
    void open() {
        page().activate();
        open_ = true;
    }
    // Steps whole 1/60 s frames and gives the last one the remainder: 0.59 s is 35 frames of 1/60
    // s and one of about 0.0067 s. The 1e-9 bound keeps rounding leftovers from adding a near-zero
    // extra frame. Each frame runs animations, then update callbacks, then update.
    void advance(double seconds) {
        for (; seconds > 1e-9; seconds -= 1.0 / 60.0) {
            const double dt = std::min(seconds, 1.0 / 60.0);
            page().updateAnimations(dt);
            page().runUpdateCallbacks(dt);
            page().update(dt);
        }
    }

    // A press and a release at one point, sent to the page directly, make one tap.
    void pointAt(Point at) {
        vantrel::input::InputEvent press{
            .type = vantrel::input::kPointerBegan, .x = at.x, .y = at.y};
        page().handleInputEvent(&press);
        vantrel::input::InputEvent release = press;
        release.type = vantrel::input::kPointerEnded;
        page().handleInputEvent(&release);
    }
    // The middle of a button; one in the strip stands where the strip's offset moves it.
    void tap(const vantrel::ui::Button& button, bool inStrip = false) {
        // A button's world position does not include the strip's scroll, so strip buttons add it.
        // For example, a button at world x 300 in a strip scrolled to -200 with a 100-wide texture
        // is tapped at x 150.
        const Point at = button.getWorldPosition();
        const float offset = inStrip ? page().strip().getScrollPositionH() : 0.0f;
        pointAt({at.x + offset + button.getTexture()->imageWidth * 0.5f,
                 at.y + button.getTexture()->imageHeight * 0.5f});
    }
    // Plates are indexed from 0 and levels from 1; only plates of reached levels have a select
    // button, so a locked level's plate would dereference null.
    void tapPlate(int level) { tap(*page().plate(level - 1).selectButton, true); }
    // The start button sits in the strip, so its tap adds the scroll offset too.
    void tapStart() { tap(page().button("start_level_bt"), true); }

    // The plate's x inside the strip, before the scroll offset is applied.
    float plateX(int index) { return page().plate(index).root->getX(); }
    std::u16string textOf(const char* name) {
        return dynamic_cast<vantrel::ui::Label&>(page().widget(name)).getText();
    }
    std::vector<Request> requests() const { return queuedRequests(*fsm_); }

    // Optional so the machine is built in SetUp after the base fixture's setup and destroyed in
    // TearDown before it.
    std::optional<FSM> fsm_;
    bool open_ = false;
};

TEST_F(SelectLevelMenuTest, OpensOnTheReachedLevelWithTheGapBesideIt) {
    useLevelFixture();
    // The strip opens with the reached level's plate at its left edge, whole plates in, so the
    // plate and its panel stand at the same place on the screen for every level; the slider's
    // knob stands at the same share of the strip.
    struct Case {
        std::int32_t reached;
        int selected;
        std::u16string completed;
    };
    // Holds the first case's screen x; every later case must land on the same value.
    std::optional<float> firstPlateAt;
    for (const Case& c :
         {Case{1, 1, u"Levels completed: 0"}, Case{7, 7, u"Levels completed: 6"},
          Case{32, 32, u"Levels completed: 31"}, Case{61, 60, u"Levels completed: 60"}}) {
        SCOPED_TRACE(c.reached);
        profile().reachedLevel = c.reached;
        for (int i = 0; i < kLevels; ++i) {
            profile().levels[i].bestScore = 100 * (i + 1);
        }
        open();
        ASSERT_EQ(page().plateCount(), kLevels);
        EXPECT_EQ(page().selectedLevel(), c.selected);
        const float w = page().plateWidth();
        // The strip scrolls until the last plate stands at its left edge, 59 plate widths for 60
        // plates.
        EXPECT_EQ(page().contentWidth(), 59.0f * w);
        const float offset = page().strip().getScrollPositionH();
        // Selected level 7 gives an offset of -6 plate widths, and the slider then reads 6/59 ×
        // 100 ≈ 10.17.
        EXPECT_EQ(offset, -(c.selected - 1) * w);
        EXPECT_FLOAT_EQ(page().slider().getValue(), (c.selected - 1) / 59.0f * 100.0f);
        // Before the gap opens, the selected plate's x is (selected - 1) × w and the offset
        // cancels it, so every case lands at the strip's own world x.
        const float plateAt = page().strip().getWorldPosition().x + offset + plateX(c.selected - 1);
        EXPECT_EQ(plateAt, firstPlateAt.value_or(plateAt)) << "the selected plate drifted";
        firstPlateAt = plateAt;
        EXPECT_EQ(textOf("level_completed_lb"), c.completed);
        for (int i = 0; i < kLevels; ++i) {
            // Reached 7 gives select buttons and score stripes to plates 0 to 6 only.
            EXPECT_EQ(page().plate(i).selectButton != nullptr, i < c.reached) << i;
            EXPECT_EQ(page().plate(i).scoreStripe != nullptr, i < c.reached) << i;
        }
        EXPECT_NE(page().plate(kLevels).plateImage, nullptr) << "the end plate";
        // The panel stands 20 units left of the selected plate's x.
        EXPECT_EQ(page().panel().node().getX(), plateX(c.selected - 1) - 20.0f);
        EXPECT_EQ(textOf("level_spec_title"),
                  u"Title " + vantrel::math::widen(std::to_string(c.selected)));

        // The gap opens 0.2 s after the build, over 0.4 s; then plates can be tapped again.
        EXPECT_FALSE(page().isReady());
        // The gap starts 0.2 s after the build and opens over 0.4 s, so the page is not ready at
        // 0.59 s and is ready by 0.61 s.
        advance(0.59);
        EXPECT_FALSE(page().isReady());
        advance(0.02);
        EXPECT_TRUE(page().isReady());
        EXPECT_EQ(plateX(c.selected - 1), (c.selected - 1) * w);
        // Every plate after the selected one, the end plate included, shifts right by the gap's
        // width.
        EXPECT_EQ(plateX(c.selected), c.selected * w + page().gapWidth());
        EXPECT_EQ(plateX(kLevels), kLevels * w + page().gapWidth());
        // A further second lets the number stripes count up to their final values.
        advance(1.0);
        const std::int64_t total = scenes::level_strip::totalScore(profile());
        EXPECT_EQ(dynamic_cast<ui_custom::NumberStripe&>(page().widget("number_stripe_total"))
                      .currentValue(),
                  total);
        // The selected level's index is selected - 1, whose best score the loop above set to 100 ×
        // selected.
        EXPECT_EQ(page().plate(c.selected - 1).scoreStripe->currentValue(), 100 * c.selected);
        page().deactivate();
        open_ = false;
        // Deactivating clears the selection to -1; open_ is cleared so the next case's open
        // activates afresh and TearDown does not deactivate again.
        EXPECT_EQ(page().selectedLevel(), -1);
    }
}

TEST_F(SelectLevelMenuTest, APlateShowsEachMedalWithTheGradesBelowIt) {
    useLevelFixture();
    profile().reachedLevel = 3;
    profile().levels[0].timeMedal = scenes::medal_gold;
    profile().levels[0].purityMedal = scenes::medal_silver;
    profile().levels[1].particleLossMedal = scenes::medal_bronze;
    open();
    const auto shown = [this](int plate) {
        std::string grades;
        for (const vantrel::ui::Image* medal : page().plate(plate).medals) {
            // Each plate has nine medal images, read in the order given below; a medal counts as
            // shown only at opacity exactly 1. A gold time medal lights bronze, silver and gold,
            // giving "111", and a silver purity medal gives "110".
            grades += medal->getOpacity() == 1.0f ? '1' : '0';
        }
        return grades;
    };
    // Time, particle loss, purity; bronze, silver, gold.
    EXPECT_EQ(shown(0), "111000110");
    EXPECT_EQ(shown(1), "000100000");
    EXPECT_EQ(shown(2), "000000000");
    EXPECT_EQ(page().plate(3).medals[0], nullptr) << "a locked plate has none";
}

TEST_F(SelectLevelMenuTest, TappingAPlateMovesTheGapAndScrollsWhenThePlateStandsFarRight) {
    useLevelFixture();
    struct Case {
        int tapped;
        float plateWidths;
        float slider;
    };
    // At offset 0 level 5 stands in the fifth slot: the strip scrolls 3 plates to bring it to
    // the second. Level 2 needs no scroll.
    for (const Case& c : {Case{5, -3.0f, 3.0f / 59.0f * 100.0f}, Case{2, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.tapped);
        profile().reachedLevel = 10;
        open();
        advance(1.2);
        // Setting the slider to 0 brings the scroll offset to 0, which the ASSERT confirms, so
        // level 5 stands in the fifth slot.
        page().slider().setNormalizedValue(0.0f);
        ASSERT_EQ(page().strip().getScrollPositionH(), 0.0f);
        const float w = page().plateWidth();

        // Reached 10 opens on level 10, so this tap hits the selected plate and starts nothing.
        tapPlate(10);
        EXPECT_TRUE(page().isReady()) << "the selected plate does nothing";
        tapPlate(c.tapped);
        EXPECT_EQ(page().selectedLevel(), c.tapped);
        EXPECT_FALSE(page().isReady());
        // The slider jumps to the target share at once, for example 3/59 × 100 for level 5, while
        // the strip scrolls over the following 0.4 s.
        EXPECT_NEAR(page().slider().getValue(), c.slider, 1e-4f) << "set at once";
        tapPlate(3);
        EXPECT_EQ(page().selectedLevel(), c.tapped) << "a tap while the plates move is dropped";

        advance(0.41);
        EXPECT_FLOAT_EQ(page().strip().getScrollPositionH(), c.plateWidths * w);
        EXPECT_EQ(plateX(10), 10 * w) << "the old gap closed";
        EXPECT_EQ(page().panel().node().getX(), plateX(c.tapped - 1) - 20.0f);
        advance(0.61);
        EXPECT_TRUE(page().isReady());
        for (int i : {0, c.tapped - 1, c.tapped, 9, kLevels}) {
            // For tapped level 5, plates 0 to 4 stay at i × w and plate 5 onward, the end plate
            // included, moves right by the gap.
            EXPECT_EQ(plateX(i), i * w + (i >= c.tapped ? page().gapWidth() : 0.0f)) << i;
        }
        page().deactivate();
        open_ = false;
    }
}

TEST_F(SelectLevelMenuTest, TheArrowsStepTheSliderAndMoveTheStripWithIt) {
    useLevelFixture();
    profile().reachedLevel = 61;
    open();
    advance(1.2);
    vantrel::ui::Slider& slider = page().slider();
    // At 99 one arrow step overshoots, and the value is clamped to 100 with the strip at its far
    // end.
    slider.setValue(99.0f);
    tap(page().button("slider_button_right_off"));
    EXPECT_EQ(slider.getValue(), 100.0f);
    EXPECT_EQ(page().strip().getScrollPositionH(), -page().contentWidth());
    // The offset is set past the strip's start so the checks below can show that an arrow at
    // either end leaves the strip where it is.
    page().strip().setScrollPositionH(5.0f);
    tap(page().button("slider_button_right_off"));
    EXPECT_EQ(page().strip().getScrollPositionH(), 5.0f) << "nothing beyond the end";
    slider.setValue(0.0f);
    tap(page().button("slider_button_left_off"));
    EXPECT_EQ(slider.getValue(), 0.0f);
    EXPECT_EQ(page().strip().getScrollPositionH(), 5.0f);
    tap(page().button("slider_button_right_off"));
    // One arrow step is one plate's share of the slider, 100/59 ≈ 1.695, and moves the strip by
    // one plate width.
    EXPECT_NEAR(slider.getValue(), 100.0f / 59.0f, 1e-4f);
    EXPECT_NEAR(page().strip().getScrollPositionH(), -page().plateWidth(), 1e-2f) << "one plate";
}

TEST_F(SelectLevelMenuTest, ThePanelShowsTheStoryTheRareParticleAndTheGoalsOfTheDescription) {
    useLevelFixture();
    profile().reachedLevel = 3;
    // Level 3 opens first: an unknown colour, solid, and no goal.
    open();
    // Level 3 opens at an offset of -2 plate widths, with plates 1 and 2 left of the strip; the
    // slider at 0 brings the offset back to 0.
    page().slider().setNormalizedValue(0.0f);
    const auto& panel = page().panel();
    // The colour "pink" gives 0 and "solid" gives state 2.
    EXPECT_EQ(panel.rare().color, 0);
    EXPECT_EQ(panel.rare().state, 2);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(panel.goalSlot(slot).slot->getOpacity(), 0.0f) << slot;
    }
    EXPECT_EQ(panel.rareImage().getOpacity(), 0.0f) << "no icon for pink";

    // 0.7 s passes the 0.6 s opening gap, so the tap is taken; the 1.1 s after it lets the move
    // finish.
    advance(0.7);
    tapPlate(2);
    advance(1.1);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const auto& goal = panel.goalSlot(slot);
        EXPECT_EQ(goal.slot->getOpacity(), 1.0f) << slot;
        // Slots stand 55 units apart from x 25, so slot 3 stands at x 190.
        EXPECT_EQ(goal.slot->getPosition(), (Point{25.0f + 55.0f * slot, 244.0f})) << slot;
        EXPECT_EQ(goal.slot->getParent(), &page().widget("level_spec_bg"));
        EXPECT_EQ(goal.color->getParent(), goal.slot.get());
        EXPECT_EQ(goal.color->getPosition(), (Point{31.0f, 3.0f}));
        EXPECT_EQ(goal.type->getPosition(), (Point{29.0f, 32.0f}));
        EXPECT_NE(goal.color->getTexture(), nullptr);
        // The tube ends inside the panel's dark goal box, clear of the frame's bottom edge.
        const float panelHeight =
            static_cast<float>(page().image("level_spec_bg").getTexture()->imageHeight);
        EXPECT_LE(goal.slot->getPosition().y + goal.slot->getTexture()->imageHeight,
                  panelHeight - 10.0f);
    }
    // Level 2's "blue/liquid" gives colour 4 and state 0.
    EXPECT_EQ(panel.rare().color, 4);
    EXPECT_EQ(panel.rare().state, 0);

    // Fewer goals than the level before: the unused slots go.
    tapPlate(1);
    advance(1.1);
    // The story is shown between two apostrophes on each side.
    EXPECT_EQ(textOf("level_spec_story"), u"''story''");
    EXPECT_EQ(page().widget("level_spec_story").getColor(), 0xFFBEBEBEu) << "pale red";
    EXPECT_EQ(panel.rare().color, 1);
    EXPECT_EQ(panel.rare().state, 1);
    EXPECT_EQ(panel.rareImage().getOpacity(), 1.0f);
    EXPECT_EQ(panel.rareImage().getScale(), 0.6f);
    EXPECT_EQ(panel.rareImage().getPosition(), (Point{288.0f, 259.0f}));
    const auto& first = panel.goalSlot(0);
    EXPECT_EQ(first.slot->getOpacity(), 1.0f);
    EXPECT_EQ(first.color->getOpacity(), 1.0f);
    EXPECT_EQ(first.color->getTexture(), panel.goalSlot(1).color->getTexture())
        << "green, as level 2's second goal";
    EXPECT_EQ(first.type->getOpacity(), 0.0f) << "no icon for the goal type X";
    for (std::size_t slot = 1; slot < 4; ++slot) {
        EXPECT_EQ(panel.goalSlot(slot).slot->getOpacity(), 0.0f) << slot;
    }
}

TEST_F(SelectLevelMenuTest, StartHandsTheStartedLevelsOwnRareParticleToTheLoadingPage) {
    useLevelFixture();
    profile().reachedLevel = 2;
    open();
    advance(1.2);
    page().slider().setNormalizedValue(0.0f);
    auto& loading = fsm_->menuGroup().loadingPage().scene();
    // Cleared so the check below shows that the start button wrote the level number.
    loading.levelNumber = 0;

    // Level 1 is tapped and started while the panel still describes level 2.
    tapPlate(1);
    // Start follows straight after the tap, while the plates still move. It hands over level 1's
    // red gas, colour 1 and state 1, not the level the panel still describes.
    tapStart();
    EXPECT_EQ(page().panel().rare().color, 4) << "the panel still shows level 2";
    EXPECT_EQ(loading.levelNumber, 1);
    EXPECT_EQ(loading.rareColor, 1);
    EXPECT_EQ(loading.rareState, 1);
    EXPECT_TRUE(requests().empty());

    // The leave animation ends between 0.85 s and 0.95 s; only then is the change queued.
    advance(0.85);
    EXPECT_TRUE(requests().empty()) << "the plates are still leaving";
    advance(0.1);
    EXPECT_EQ(
        requests(),
        (std::vector{request(vantrel::fsm::FSMRequestType::Change, "menu_group::loading_page")}));
}

TEST_F(SelectLevelMenuTest, EscapeSlidesThePanelsOutThenGoesToTheMainMenu) {
    open();
    advance(1.2);
    const Point characterHome = page().widget("character_plate").getWorldPosition();
    // Key 27 is the Escape key's code.
    vantrel::input::InputEvent escape{.type = vantrel::input::kKey, .key = 27};
    page().handleInputEvent(&escape);
    EXPECT_FALSE(page().consumesEvent(&escape, nullptr)) << "nothing captured";
    advance(0.85);
    EXPECT_TRUE(requests().empty());
    advance(0.1);
    EXPECT_EQ(requests(),
              (std::vector{request(vantrel::fsm::FSMRequestType::GoTo, "menu_group::main_menu")}));
    // The character plate has slid 500 units up from where it stood.
    EXPECT_EQ(page().widget("character_plate").getWorldPosition().y, characterHome.y - 500.0f);
}

// How many levels the game's own "config/levels.xml" lists: one "<level " a level.
int listedLevelCount() {
    // The search includes the trailing space, so the root "<levels>" is not counted. Each later
    // search starts one past the last match. A file that cannot be opened reads as empty and
    // counts 0, which the test below rejects.
    std::ifstream list(std::string(QUILLMERE_DATA_DIR) + "/config/levels.xml");
    const std::string text((std::istreambuf_iterator<char>(list)),
                           std::istreambuf_iterator<char>());
    int count = 0;
    for (std::size_t at = text.find("<level "); at != std::string::npos;
         at = text.find("<level ", at + 1)) {
        ++count;
    }
    return count;
}

// A page without levels would leave the player stuck: a table that cannot be read ends the game
// with the reason as the page opens.
TEST_F(SelectLevelMenuTest, ALevelTableThatCannotBeReadEndsTheGame) {
    useLevelFixture();
    std::ofstream(root_ / "Quillmere" / "fixture" / "en" / "config" / "levels.xml")
        << "<levels>\n<level filename=\"level_01.level\" partime=\"30\"/>\n<lev";
    try {
        // activate is called without open(), so open_ stays false and TearDown does not deactivate
        // a page that never opened.
        page().activate();
        ADD_FAILURE() << "the page opened";
    } catch (const vantrel::engine::ResourceError& error) {
        EXPECT_STREQ(error.what(),
                     "Level table fixture/en/config/levels.xml is malformed: Failed to read "
                     "Element name (line 3, column 2)");
    }
}

// The page has a plate for each of the most levels a table may list and the end plate after
// them; a table with one more ends the game as the page opens.
TEST_F(SelectLevelMenuTest, TheMostLevelsEachHaveAPlateAndTheEndPlateFollows) {
    const int most = level_table::kMaxLevels;
    useLevelFixture(most);
    // Reached 61 unlocks plates 0 to 60, so plate 61 is the first locked one.
    profile().reachedLevel = 61;
    open();
    EXPECT_EQ(page().plateCount(), most);
    EXPECT_NE(page().plate(60).selectButton, nullptr);
    EXPECT_EQ(page().plate(61).selectButton, nullptr) << "locked";
    const auto& end = page().plate(most);
    ASSERT_NE(end.root, nullptr);
    // No time has been stepped, so no gap has opened and the end plate stands at kMaxLevels plate
    // widths.
    EXPECT_EQ(end.root->getX(), static_cast<float>(most) * page().plateWidth());
    EXPECT_EQ(end.plateImage->getTexture(), page().image("level_plate_big").getTexture());
    page().deactivate();
    open_ = false;

    // The files are rewritten and the texts reloaded with one level more than the page has plates
    // for.
    useLevelFixture(most + 1);
    try {
        page().activate();
        ADD_FAILURE() << "the page opened";
    } catch (const vantrel::engine::ResourceError& error) {
        EXPECT_EQ(std::string(error.what()), "Level table fixture/en/config/levels.xml lists " +
                                                 std::to_string(most + 1) +
                                                 " levels, more than the " + std::to_string(most) +
                                                 " the level selection has plates for");
    }
}

// The game's own levels on a screen taller than the design.
TEST_F(SelectLevelMenuTest, ASaveBeyondTheTableOpensOnItsLastLevelAtTheBottomOfTheScreen) {
    // The display mode is set before the page opens, since the page lays out for the mode it
    // finds.
    vantrel::platform::currentDisplayMode = {.width = 1280.0f, .height = 1024.0f};
    profile().reachedLevel = 61;
    open();
    const int levels = listedLevelCount();
    ASSERT_GE(levels, 5);
    EXPECT_EQ(page().plateCount(), levels);
    EXPECT_EQ(page().selectedLevel(), levels);
    EXPECT_EQ(page().panel().node().getX(), plateX(levels - 1) - 20.0f);
    advance(1.2);
    const auto& frame = page().image("level_plates_bg");
    EXPECT_EQ(frame.getWorldPosition().y + frame.getTexture()->imageHeight, 1024.0f);
    const auto& arrow = page().button("slider_button_right_off");
    EXPECT_LE(arrow.getWorldPosition().y + arrow.getTexture()->imageHeight, 1024.0f);
    EXPECT_GT(arrow.getWorldPosition().y, 1024.0f - frame.getTexture()->imageHeight);

    tapStart();
    EXPECT_EQ(fsm_->menuGroup().loadingPage().scene().levelNumber, levels);
}

// Whatever the reached level, the opening level's panel stands inside the frame.
TEST_F(SelectLevelMenuTest, TheOpeningLevelsPanelStandsInsideTheFrame) {
    // The cases cover the first level, the middle, the last two levels and a reached level past
    // the table's end.
    for (const std::int32_t reached : {1, 5, 31, 59, 60, 61}) {
        SCOPED_TRACE(reached);
        profile().reachedLevel = reached;
        open();
        advance(1.2);
        const auto& frame = page().image("level_plates_bg");
        // The panel's screen x is the strip's world x, plus the scroll offset, plus the panel's x
        // in the strip.
        const float panelLeft = page().strip().getWorldPosition().x +
                                page().strip().getScrollPositionH() + page().panel().node().getX();
        EXPECT_GE(panelLeft, frame.getWorldPosition().x);
        EXPECT_LE(panelLeft + page().gapWidth(),
                  frame.getWorldPosition().x + frame.getTexture()->imageWidth);
        page().deactivate();
        open_ = false;
    }
}

}  // namespace
}  // namespace tav::test
