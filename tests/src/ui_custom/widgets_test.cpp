/*
 * Tests the game's custom widgets: the factory that builds them by type name, the NumberStripe
 * digit display and its counting animation, the BlinkingIcon pulse, and CharacterThumb with its
 * table lookups. CustomWidgetsTest gives each test a scene loaded from the main menu layout and a
 * default style; stripes are made in that scene, so the scene's updateAnimations drives their
 * counts. CharacterThumbTest can write its own characters.xml into a language folder it switches
 * to, so malformed tables can be fed in. A plain test covers id parsing and the image path length
 * limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/resources/resource_manager.h"
#include "engine/scene_graph/node.h"
#include "graphics/texture.h"
#include "src/front_end_fixture.h"
#include "ui/image.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"
#include "ui_custom/blinking_icon.h"
#include "ui_custom/character_thumb.h"
#include "ui_custom/number_stripe.h"
#include "ui_custom/plain_widgets.h"
#include "ui_custom/tav_widgets_factory.h"
#include "ui_custom/tutorial.h"

namespace tav::test {
namespace {

using ui_custom::NumberStripe;

class CustomWidgetsTest : public FrontEndTest {
  protected:
    // Stripes are created against this scene, and advancing its animations is what moves their
    // counts in the animation test.
    vantrel::ui::UIScene scene_{"ui/main_menu/main_menu.xml"};
    vantrel::ui::UIStyle style_;

    // A style without a strip, such as 7, leaves the stripe with no digits.
    std::unique_ptr<NumberStripe> stripe(std::int32_t style) {
        auto made = std::make_unique<NumberStripe>(style_, scene_);
        made->setStyle(style);
        return made;
    }
    // Reads the shown digit of each cell from index 0 up; a stripe with no digits gives an empty
    // list.
    static std::vector<std::int32_t> digits(const NumberStripe& stripe) {
        std::vector<std::int32_t> shown;
        for (int i = 0; i < stripe.digitCount(); ++i) {
            shown.push_back(stripe.digit(i));
        }
        return shown;
    }
};

TEST_F(CustomWidgetsTest, TheFactoryMakesTheGamesFiveTypesByTheirExactNames) {
    ui_custom::TavWidgetsFactory factory;
    EXPECT_NE(dynamic_cast<NumberStripe*>(factory.create("number_stripe", style_, scene_).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ui_custom::CharacterThumb*>(
                  factory.create("character_thumb", style_, scene_).get()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<ui_custom::ObjectGoal*>(factory.create("object_goal", style_, scene_).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<ui_custom::ParticleWaste*>(
                  factory.create("particle_waste", style_, scene_).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ui_custom::Tutorial*>(factory.create("tutorial", style_, scene_).get()),
              nullptr);
    // Every name in kTypes must produce a widget, so the list and the factory stay in step.
    for (const std::string_view type : ui_custom::TavWidgetsFactory::kTypes) {
        EXPECT_NE(factory.create(std::string(type), style_, scene_), nullptr) << type;
    }
    // Names must match exactly: a capital letter, a trailing blank, the engine's own "button", an
    // empty name and a prefix all give null.
    for (const char* other : {"Number_stripe", "tutorial ", "button", "", "object"}) {
        EXPECT_EQ(factory.create(other, style_, scene_), nullptr) << other;
    }
}

TEST_F(CustomWidgetsTest, AStripeShowsItsLastDigitsWithLeadingZeros) {
    struct Case {
        std::int32_t style;
        std::int32_t value;
        std::vector<std::int32_t> shown;
    };
    // The cases fix the digit count of each style: 0 has 5, 1 and 2 have 6, 3 has 7; 1234567 in
    // five cells keeps the last five, 34567.
    const Case cases[] = {
        {0, 42, {0, 0, 0, 4, 2}},
        {3, 42, {0, 0, 0, 0, 0, 4, 2}},
        {0, 1234567, {3, 4, 5, 6, 7}},
        {1, 0, {0, 0, 0, 0, 0, 0}},
        {2, 999999, {9, 9, 9, 9, 9, 9}},
        // No cell stands for a minus: refused, and zeros shown.
        {0, -5, {0, 0, 0, 0, 0}},
        {3, INT32_MIN, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto shown = stripe(c.style);
        EXPECT_FALSE(shown->hasValue()) << "nothing is drawn before a value";
        shown->setValue(c.value);
        EXPECT_EQ(digits(*shown), c.shown) << c.style << " " << c.value;
    }
}

// Cell i holds digit i, and y grows upwards, so digit 0 sits in the top row at 9 heights and digit
// 9 at 0.
TEST_F(CustomWidgetsTest, StripeStylesCutTheirStripIntoTenCellsWithZeroAtTheTop) {
    auto shown = stripe(2);
    const float height = shown->frame(0).height;
    EXPECT_EQ(shown->digitCount(), 6);
    EXPECT_FLOAT_EQ(shown->frame(0).y, 9 * height) << "y counts up from the bottom row";
    EXPECT_FLOAT_EQ(shown->frame(9).y, 0.0f);
    EXPECT_GT(height, 0.0f);

    // A style without a strip is refused and changes nothing.
    for (std::int32_t bad : {-1, 4, 1000}) {
        // Each refused style keeps style 2's six digits.
        shown->setStyle(bad);
        EXPECT_EQ(shown->digitCount(), 6) << bad;
    }
    auto unstyled = stripe(7);
    EXPECT_EQ(unstyled->digitCount(), 0);
    unstyled->setValue(12);
    EXPECT_TRUE(digits(*unstyled).empty());
}

// A count runs over one second of scene time in a straight line: 0 to 1000 reads 500 halfway, 750
// to 0 reads 375.
TEST_F(CustomWidgetsTest, CountsRunOneSecondInTheScenesAnimations) {
    auto up = stripe(0);
    up->setValue(0);
    up->animateTo(1000);
    scene_.updateAnimations(0.5);
    EXPECT_EQ(up->currentValue(), 500);
    scene_.updateAnimations(0.5);
    EXPECT_EQ(up->currentValue(), 1000);

    auto down = stripe(0);
    down->setValue(750);
    down->animateTo(0);
    scene_.updateAnimations(0.5);
    EXPECT_EQ(down->currentValue(), 375);
    scene_.updateAnimations(0.5);
    EXPECT_EQ(down->currentValue(), 0);

    auto added = stripe(0);
    added->setValue(0);
    added->animateTo(0);
    // addValue raises the target: 0 + 100 + 100 = 200; after the count ends, isDone reports true,
    // the flag of the last addValue, and a new animateTo clears it.
    added->addValue(100, false);
    added->addValue(100, true);
    EXPECT_EQ(added->targetValue(), 200);
    scene_.updateAnimations(0.5);
    EXPECT_FALSE(added->isDone());
    scene_.updateAnimations(0.5);
    EXPECT_EQ(added->currentValue(), 200);
    EXPECT_TRUE(added->isDone()) << "the last count's flag";
    added->animateTo(300);
    EXPECT_FALSE(added->isDone());
}

// Steps of 0.0625 s give 1.25, 1.5, 1.25, then 1.0: a rise of 0.5 over 0.125 s and a fall back
// over the next 0.125 s. Restarted at 1.25 while falling, the pulse rises to 1.5 in 0.0625 s and
// falls for 0.125 s more, ending 0.1875 s later: 0.1825 s is not finished, 0.1925 s is.
TEST(BlinkingIconTest, APulseRisesAndFallsInAQuarterOfASecondWithoutJumps) {
    ui_custom::BlinkingIcon icon(nullptr);
    EXPECT_TRUE(icon.isFinished()) << "at rest until the first restart";
    icon.update(0.3f);
    EXPECT_EQ(icon.pulse(), 1.0f);

    icon.restartPulse();
    for (const float expected : {1.25f, 1.5f, 1.25f}) {
        icon.update(0.0625f);
        EXPECT_NEAR(icon.pulse(), expected, 1e-5f);
        EXPECT_FALSE(icon.isFinished());
    }
    icon.update(0.0625f);
    EXPECT_EQ(icon.pulse(), 1.0f);
    EXPECT_TRUE(icon.isFinished());
    icon.update(0.0625f);
    EXPECT_EQ(icon.pulse(), 1.0f);

    // A restart on the falling half carries on rising from the brightness reached.
    icon.restartPulse();
    icon.update(0.0625f);
    icon.update(0.0625f);
    icon.update(0.0625f);
    ASSERT_NEAR(icon.pulse(), 1.25f, 1e-5f);
    icon.restartPulse();
    icon.update(0.0625f);
    EXPECT_NEAR(icon.pulse(), 1.5f, 1e-5f);
    icon.update(0.12f);
    EXPECT_FALSE(icon.isFinished());
    icon.update(0.01f);
    EXPECT_TRUE(icon.isFinished()) << "the pulse ends 0.1875 s after that restart";
}

class CharacterThumbTest : public CustomWidgetsTest {
  protected:
    // A table of the test's own, found before the game's through the language folder.
    void useTable(const std::string& xml) {
        // The table goes into a folder of its own under the write root, so the game's own language
        // folders are left as they are.
        const auto folder = root_ / "Quillmere" / "thumbtest" / "config";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "characters.xml") << xml;
        resources_->setLanguageFolder("thumbtest");
    }
    static std::string pictureOf(const ui_custom::CharacterThumb& thumb) {
        return thumb.characterImage() != nullptr ? thumb.characterImage()->getTexture()->name : "";
    }
};

// setCharacter takes the id, the plate position and the stage; the picture sits at the origin and
// the plate at the given point. Ids 7 and 0 and stages 4 and -1 give no children at all.
TEST_F(CharacterThumbTest, TheGamesTableGivesEachCharacterFourStagesAndAPlate) {
    ui_custom::CharacterThumb thumb(style_);
    thumb.setCharacter(3, {180.0f, 24.0f}, 2);
    ASSERT_EQ(thumb.getChildCount(), 2u);
    EXPECT_NE(pictureOf(thumb).find("char3_stage2.png"), std::string::npos);
    EXPECT_NE(thumb.labelImage()->getTexture()->name.find("char3_label.png"), std::string::npos);
    EXPECT_EQ(thumb.labelImage()->getPosition(), (vantrel::engine::Point{180.0f, 24.0f}));
    EXPECT_EQ(thumb.characterImage()->getPosition(), (vantrel::engine::Point{0.0f, 0.0f}));

    for (const auto& [id, stage] : {std::pair{7, 0}, {0, 0}, {1, 4}, {1, -1}}) {
        ui_custom::CharacterThumb empty(style_);
        empty.setCharacter(id, {0.0f, 0.0f}, stage);
        EXPECT_EQ(empty.getChildCount(), 0u) << id << " stage " << stage;
    }
}

// "3x" reads as 3, so the first entry answers id 3 and its stage 1 is the second image element,
// the comment being skipped; an entry without an id answers id 0.
TEST_F(CharacterThumbTest, TheFirstEntryWithTheIdWinsAndOnlyElementsCount) {
    useTable(R"(<t><!-- a comment -->
        <c id="3x" label_image="char2_label.png"><s><!-- --><x image="char2_stage0.png"/>
            <x image="char2_stage1.png"/></s></c>
        <c id="3" label_image="char4_label.png"><s><x image="char4_stage0.png"/></s></c>
        <c label_image="char5_label.png"><s><x image="char5_stage0.png"/></s></c>
        <c id="6" label_image="char6_label.png"/>
        <c id="5" label_image="char5_label.png"><s><x image=")" +
             std::string(101, 'a') +
             R"("/></s></c>
    </t>)");
    ui_custom::CharacterThumb thumb(style_);
    thumb.setCharacter(3, {1.0f, 2.0f}, 1);
    EXPECT_NE(pictureOf(thumb).find("char2_stage1.png"), std::string::npos);

    ui_custom::CharacterThumb withoutId(style_);
    withoutId.setCharacter(0, {1.0f, 2.0f}, 0);
    EXPECT_NE(pictureOf(withoutId).find("char5_stage0.png"), std::string::npos);

    // No stage list, or a name beyond the 128-byte path: logged, the thumb stays empty.
    for (const std::int32_t id : {6, 5}) {
        ui_custom::CharacterThumb empty(style_);
        empty.setCharacter(id, {1.0f, 2.0f}, 0);
        EXPECT_EQ(empty.getChildCount(), 0u) << id;
    }
}

// A missing stage picture leaves only the plate as a child; a missing plate leaves only the
// picture.
TEST_F(CharacterThumbTest, APictureMissingFromTheDataLeavesTheThumbWithoutIt) {
    useTable(R"(<t>
        <c id="1" label_image="char1_label.png"><s><x image="no_such_stage.png"/></s></c>
        <c id="2" label_image="no_such_label.png"><s><x image="char2_stage0.png"/></s></c>
    </t>)");
    ui_custom::CharacterThumb noPicture(style_);
    noPicture.setCharacter(1, {1.0f, 2.0f}, 0);
    EXPECT_EQ(noPicture.characterImage(), nullptr);
    ASSERT_NE(noPicture.labelImage(), nullptr);
    EXPECT_EQ(noPicture.getChildCount(), 1u);

    ui_custom::CharacterThumb noPlate(style_);
    noPlate.setCharacter(2, {1.0f, 2.0f}, 0);
    EXPECT_EQ(noPlate.labelImage(), nullptr);
    EXPECT_NE(pictureOf(noPlate).find("char2_stage0.png"), std::string::npos);
}

// With the game's table, the story is the key built from id and stage; with the test's, the first
// entry with id 4 answers, and its stage 1 has no description_text, so it gives nullopt.
TEST_F(CharacterThumbTest, TheStoryIsTheOneOfTheStageAskedFor) {
    EXPECT_EQ(ui_custom::characterStoryOf(2, 1), "character_2_stage_1");
    EXPECT_EQ(ui_custom::characterStoryOf(6, 3), "character_6_stage_3");
    useTable(R"(<t>
        <c id="4"><s><x description_text="first"/><!-- --><x image="char4_stage1.png"/></s></c>
        <c id="4"><s><x description_text="second"/></s></c>
        <c id="5"/>
    </t>)");
    EXPECT_EQ(ui_custom::characterStoryOf(4, 0), "first");
    // An unknown id, a stage the list lacks, a stage without a story, an entry without stages.
    for (const auto& [id, stage] : {std::pair{7, 0}, {4, 2}, {4, -1}, {4, 1}, {5, 0}}) {
        EXPECT_EQ(ui_custom::characterStoryOf(id, stage), std::nullopt) << id << " stage " << stage;
    }
}

// Read like "%d": leading blanks and a minus sign are taken, reading stops at the first non-digit,
// text with no number, a null pointer and a value too large for 32 bits give 0.
TEST(CharacterIdTest, IdsAreReadAsTheirLeadingNumber) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"3", 3},  {"3x", 3}, {" 12", 12},  {"-4", -4},
        {"x3", 0}, {"", 0},   {nullptr, 0}, {"99999999999", 0},
    };
    for (const auto& [text, id] : cases) {
        EXPECT_EQ(ui_custom::characterIdOf(text), id) << (text ? text : "(none)");
    }
    // A 100-character name makes a 126-character path; one more character gives an empty path.
    EXPECT_EQ(ui_custom::characterImagePath(std::string(100, 'a').c_str()).size(), 126u);
    EXPECT_TRUE(ui_custom::characterImagePath(std::string(101, 'a').c_str()).empty());
}

}  // namespace
}  // namespace tav::test
