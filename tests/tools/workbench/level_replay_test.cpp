#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "elements/object_target.h"
#include "graphics/texture.h"
#include "headless_game_test.h"
#include "interface/alembic_count_tag.h"
#include "interface/in_game_ui.h"
#include "interface/level_interface.h"
#include "interface/target_completion.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui_custom/blinking_icon.h"
#include "workbench/headless_game.h"
#include "workbench/level_paths.h"
#include "workbench/level_run.h"
#include "workbench/outcome_text.h"
#include "workbench/solution_file.h"

namespace quillmere::workbench {
namespace {

// The file names of the level list, read when the tests are listed, so a level added to the
// list is replayed without a change here.
std::vector<std::string> listedLevels() {
    TiXmlDocument levels;
    std::vector<std::string> names;
    if (!levels.LoadFile(QUILLMERE_DATA_DIR "/config/levels.xml") ||
        levels.RootElement() == nullptr) {
        return names;
    }
    for (const TiXmlElement* level = levels.RootElement()->FirstChildElement("level");
         level != nullptr; level = level->NextSiblingElement("level")) {
        if (const char* name = level->Attribute("filename")) {
            names.emplace_back(name);
        }
    }
    return names;
}

// "level_03" for "level_03.level".
std::string levelTestName(const testing::TestParamInfo<std::string>& info) {
    return info.param.substr(0, info.param.find('.'));
}

// Each level of the list, played through the workbench over the built data.
class LevelReplayTest : public HeadlessGameTest, public testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        entry_ = findLevelEntry(*game_, GetParam());
        solution_ = readSolutionFile(
            levelPathsIn(QUILLMERE_SOURCE_DIR "/assets/levels", GetParam()).solution);
    }

    LevelEntry entry_;
    Solution solution_;
};

TEST_P(LevelReplayTest, TheReferenceSolutionWinsWithinTheGoldTime) {
    ASSERT_FALSE(solution_.placements.empty());
    EXPECT_EQ(solution_.level, "levels/" + GetParam());
    const RunOutcome outcome = playLevel(*game_, entry_, solution_.placements);
    EXPECT_TRUE(outcome.wonInGoldTime()) << outcomeText(outcome);
}

TEST_P(LevelReplayTest, WithNothingPlacedTheLevelIsNotWon) {
    const RunOutcome outcome = playLevel(*game_, entry_, {});
    EXPECT_FALSE(outcome.won) << outcomeText(outcome);
}

// A player reads the story and looks before placing anything; a stream that scores first, right
// or wrong, takes the purity bonus from a level nobody has played yet.
TEST_P(LevelReplayTest, TheRawStreamReachesNoTargetBeforeAPlayerCanAct) {
    constexpr float kReadingTime = 6.0f;
    LevelRun run(*game_, entry_);
    while (run.scene().getClock() < kReadingTime) {
        run.frame();
    }
    int index = 0;
    for (const ObjectTarget* target : run.scene().getTargets()) {
        EXPECT_EQ(target->getRemaining(), target->getRemainingAtStart()) << "target " << index;
        EXPECT_EQ(target->getWrongAllowance(), target->getWrongAllowanceAtStart())
            << "target " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, testing::ValuesIn(listedLevels()), levelTestName);

// A part of the level in level pixels from its centre, y down, as the level file gives places.
struct LevelBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool overlaps(const LevelBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const LevelBox& box) {
    return out << "x " << box.left << " to " << box.right << ", y " << box.top << " to "
               << box.bottom;
}

// Screen points to level pixels through the level's camera as it stands.
class ScreenToLevel {
  public:
    explicit ScreenToLevel(const LevelScene& scene) : scene_(scene) {
        const auto& level = scene.getLevelRect();
        centre_ = {level.x + level.width * 0.5f, level.y - level.height * 0.5f};
    }

    LevelBox operator()(vantrel::engine::Point topLeft, vantrel::engine::Point bottomRight) const {
        const vantrel::engine::Point from = toLevel(topLeft);
        const vantrel::engine::Point to = toLevel(bottomRight);
        return {from.x, from.y, to.x, to.y};
    }

  private:
    vantrel::engine::Point toLevel(vantrel::engine::Point screen) const {
        const vantrel::engine::Point world = scene_.screenToWorld(screen);
        return {(world.x - centre_.x) * LevelScene::kLevelPixelsPerMetre,
                (centre_.y - world.y) * LevelScene::kLevelPixelsPerMetre};
    }

    const LevelScene& scene_;
    vantrel::engine::Point centre_;
};

// The screen pixels an interface node draws over from its corner: a count tag one cell of its
// strip, an image or a button its whole texture; nothing for the rest.
std::optional<vantrel::engine::Point> drawnSize(const vantrel::engine::Node& node) {
    if (dynamic_cast<const AlembicCountTag*>(&node) != nullptr) {
        return vantrel::engine::Point{AlembicCountTag::kCellSize, AlembicCountTag::kCellSize};
    }
    const vantrel::graphics::Texture* texture = nullptr;
    if (const auto* image = dynamic_cast<const vantrel::ui::Image*>(&node)) {
        texture = image->getTexture().get();
    } else if (const auto* button = dynamic_cast<const vantrel::ui::Button*>(&node)) {
        texture = button->getTexture().get();
    }
    if (texture == nullptr) {
        return std::nullopt;
    }
    return vantrel::engine::Point{texture->imageWidth, texture->imageHeight};
}

// Every image and button of the subtree, as the level shows under it: from its world position
// less its anchor over its texture's size (the interface neither scales nor turns its panels;
// the clock's cogs turn inside the clock's face).
void addCover(const vantrel::engine::Node& node, const ScreenToLevel& toLevel,
              std::vector<LevelBox>& covers) {
    if (const std::optional<vantrel::engine::Point> size = drawnSize(node)) {
        const vantrel::engine::Point at = node.getWorldPosition();
        const vantrel::engine::Point topLeft{at.x - node.getAnchorX(), at.y - node.getAnchorY()};
        covers.push_back(toLevel(topLeft, {topLeft.x + size->x, topLeft.y + size->y}));
    }
    for (const vantrel::engine::Node* child = node.getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        addCover(*child, toLevel, covers);
    }
}

// What stays drawn over the level all through play: the stock column with its icons, the clock
// and the pause button, the target panels and the waste display of a level that watches a
// particle. The bonus popup and the selection circle come and go.
std::vector<LevelBox> interfaceCover(LevelRun& run) {
    const ScreenToLevel toLevel(run.scene());
    std::vector<LevelBox> covers;
    addCover(run.ui().getUIRoot(), toLevel, covers);
    for (const TargetCompletion* panel : run.interface().panels()) {
        addCover(*panel, toLevel, covers);
    }
    if (const tav::ui_custom::BlinkingIcon* waste = run.interface().wasteDisplay()) {
        addCover(*waste, toLevel, covers);
    }
    return covers;
}

// On a 4:3 screen the level's height fills the window and about 160 level pixels of each side
// stay hidden until the player moves the view, and the interface covers more of it: the stock
// column the whole left edge, the clock, the target panels and the waste display corners of the
// right. What a player must see or place stands clear of both at the starting view, unless the
// level is larger than a screen and meant to be scrolled.
class LevelFirstViewTest : public HeadlessGameTest,
                           public testing::WithParamInterface<std::string> {
  protected:
    LevelFirstViewTest() : HeadlessGameTest(1024, 768) {}
};

TEST_P(LevelFirstViewTest, WhatThePlayerNeedsIsInsideTheStartingViewOfA4By3Screen) {
    // About half an apparatus: its centre alone in sight would leave the rest cut off.
    constexpr float kHalfApparatus = 48.0f;
    LevelRun run(*game_, findLevelEntry(*game_, GetParam()));
    const auto& level = run.scene().getLevelRect();
    if (level.width * LevelScene::kLevelPixelsPerMetre > 1280.5f ||
        level.height * LevelScene::kLevelPixelsPerMetre > 720.5f) {
        GTEST_SKIP() << "larger than a screen: meant to be scrolled";
    }
    const LevelBox view = ScreenToLevel(run.scene())(
        {0.0f, 0.0f}, {static_cast<float>(game_->width()), static_cast<float>(game_->height())});
    const std::vector<LevelBox> covers = interfaceCover(run);
    // Why the thing at (x, y) is out of the player's sight, or nothing when it is in sight.
    const auto hidden = [&](float x, float y) -> std::optional<std::string> {
        const LevelBox thing{x - kHalfApparatus, y - kHalfApparatus, x + kHalfApparatus,
                             y + kHalfApparatus};
        std::ostringstream why;
        if (thing.left < view.left - 0.02f || thing.right > view.right + 0.02f) {
            why << "beyond the starting view, " << view;
            return why.str();
        }
        for (const LevelBox& cover : covers) {
            if (thing.overlaps(cover)) {
                why << "under the interface, " << cover;
                return why.str();
            }
        }
        return std::nullopt;
    };

    const LevelPaths paths = levelPathsIn(QUILLMERE_SOURCE_DIR "/assets/levels", GetParam());
    TiXmlDocument source;
    ASSERT_TRUE(source.LoadFile(paths.source.string().c_str()));
    for (const TiXmlElement* element = source.RootElement()->FirstChildElement();
         element != nullptr; element = element->NextSiblingElement()) {
        const char* object = element->Attribute("object");
        // Walls frame the level; their ends may run off the screen.
        const bool frame = object != nullptr && (std::strncmp(object, "wall", 4) == 0 ||
                                                 std::strncmp(object, "ramp", 4) == 0);
        double x = 0.0;
        double y = 0.0;
        if (frame || element->QueryDoubleAttribute("x", &x) != TIXML_SUCCESS) {
            continue;
        }
        element->QueryDoubleAttribute("y", &y);
        if (const auto why = hidden(static_cast<float>(x), static_cast<float>(y))) {
            ADD_FAILURE() << element->Value() << " on line " << element->Row() << " at x " << x
                          << ", y " << y << ": " << *why;
        }
    }
    for (const Placement& placement : readSolutionFile(paths.solution).placements) {
        if (const auto why = hidden(placement.x, placement.y)) {
            ADD_FAILURE() << "the solution's " << placement.type << " at x " << placement.x
                          << ", y " << placement.y << ": " << *why;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFirstViewTest, testing::ValuesIn(listedLevels()),
                         levelTestName);

}  // namespace
}  // namespace quillmere::workbench
