/*
 * Plays ten campaign levels headless through the same interface stock a player uses, and checks
 * that each reference solution empties every target before par time and takes exactly the expected
 * gems, while an empty board does not win. SetUp makes the engine and style singletons that
 * TearDown destroys again. load() has to run before place() or playWithinParTime(), since it makes
 * both the scene and the interface that holds the stock. readSolution() turns each place element
 * of the level's solution file into a Placement, and place() drops it through the interface at its
 * screen point.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "logic/level_builder.h"
#include "scenes/in_game_ui.h"
#include "src/elements/apparatus_test_fixture.h"
#include "ui/text_manager.h"
#include "ui/ui_style_archive.h"

namespace quillmere::test {
namespace {

using vantrel::engine::Point;

// A level of the campaign's moving and linked parts and the gems (blue 1, green 2, white 4)
// its reference solution takes.
struct CampaignLevel {
    // The N of levels/level_N.level and of its solution file.
    int file = 0;
    // Compared whole with the scene's gem flags, so 0 means the solution must take no gem at all.
    std::uint32_t gems = 0;
};

// Prints the parameter in test output, for example level_21 for CampaignLevel{21, 1}.
std::ostream& operator<<(std::ostream& out, const CampaignLevel& level) {
    return out << "level_" << level.file;
}

// One drop from the solution file: x and y in level pixels, angle in degrees, each read as a
// double and narrowed to float.
struct Placement {
    std::string type;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

// Each level played headless from its file, as the game plays it: its entry of
// "config/levels.xml" found by file name, so its number is its place in the table.
class CampaignLevelsTest : public LevelWithFontsTest,
                           public testing::WithParamInterface<CampaignLevel> {
  protected:
    void SetUp() override {
        LevelWithFontsTest::SetUp();
        resources_->setLanguageFolder("en");
        // The scripted services write into serviceLog_, a member of the fixture, so the log
        // outlives the engine that TearDown destroys.
        vantrel::engine::Engine::create(
            std::make_unique<vantrel::test::ScriptedServices>(serviceLog_), resources_);
        vantrel::ui::UIStyleArchive::instance().setDesignSize(1024.0f, 768.0f);
    }
    void TearDown() override {
        // The scene goes before the interface because load() handed it a raw pointer to the
        // interface as its level clock.
        level_.scene.reset();
        ui_.reset();
        vantrel::ui::UIStyleArchive::destroyInstance();
        vantrel::ui::TextManager::destroyInstance();
        vantrel::engine::Engine::destroyInstance();
        LevelWithFontsTest::TearDown();
    }

    // Parameter 21 gives level_21.level, the name matched in the level table and loaded from the
    // levels folder.
    std::string fileName() const { return "level_" + std::to_string(GetParam().file) + ".level"; }

    // The 1-based place of the level's entry in the level table; 0 when it has none.
    int tablePlace() const {
        TiXmlDocument document;
        EXPECT_TRUE(
            vantrel::data::loadXmlDocument(resources_->getResource("config/levels.xml"), document));
        // Counted from 1 for each child element, whatever its tag, so the third entry gives 3.
        // With no root the loop never runs and 0 is returned.
        int place = 1;
        for (const TiXmlElement* entry = document.RootElement() != nullptr
                                             ? document.RootElement()->FirstChildElement()
                                             : nullptr;
             entry != nullptr; entry = entry->NextSiblingElement(), ++place) {
            const char* file = entry->Attribute("filename");
            if (file != nullptr && fileName() == file) {
                return place;
            }
        }
        return 0;
    }

    void load() {
        const int place = tablePlace();
        ASSERT_GT(place, 0) << fileName() << " is not in the level table";
        level_ = LevelBuilder::loadFromFile("levels/" + fileName(), resources_, states_);
        // The number the scene gets is the entry's place in the table, not the file number.
        level_.scene->setLevelNumber(place);
        level_.scene->activate();
        // The stock, as the loading page hands it to the interface.
        ui_.emplace(states_);
        ui_->setLevelScene(level_.scene.get());
        // The interface is emplaced before its address is taken, and std::optional keeps it in
        // place until TearDown resets it.
        level_.scene->setLevelClock(&*ui_);
        // One addAlembic per stock entry, so a type listed twice is added twice.
        for (const std::string& type : level_.stock) {
            ui_->addAlembic(type);
        }
    }

    std::vector<Placement> readSolution() const {
        TiXmlDocument document;
        EXPECT_TRUE(vantrel::data::loadXmlDocument(
            resources_->getResource("levels/level_" + std::to_string(GetParam().file) +
                                    ".solution.xml"),
            document));
        std::vector<Placement> placements;
        const TiXmlElement* root = document.RootElement();
        for (const TiXmlElement* place = root != nullptr ? root->FirstChildElement("place")
                                                         : nullptr;
             place != nullptr; place = place->NextSiblingElement("place")) {
            Placement p;
            p.type = place->Attribute("type");
            double value = 0.0;
            place->QueryDoubleAttribute("x", &value);
            p.x = static_cast<float>(value);
            place->QueryDoubleAttribute("y", &value);
            p.y = static_cast<float>(value);
            // Reset so that a place without an angle attribute is left unturned rather than taking
            // the y just read.
            value = 0.0;
            place->QueryDoubleAttribute("angle", &value);
            p.angle = static_cast<float>(value);
            placements.push_back(p);
        }
        return placements;
    }

    // Dropped from the stock at the point of release, turned on the circle and let go.
    void place(const Placement& placement) {
        LevelScene& scene = *level_.scene;
        // The solution may only use a type the interface's stock still holds.
        ASSERT_GT(ui_->getStockCount(placement.type), 0u) << placement.type;
        const std::size_t placed = scene.getApparatus().size();
        // The point is scaled from level pixels to metres and y is negated before it becomes a
        // screen point, so the drop lands where a player would release it.
        const Point release =
            scene.worldToScreen({placement.x / LevelScene::kLevelPixelsPerMetre,
                                 -placement.y / LevelScene::kLevelPixelsPerMetre});
        ui_->takeAlembic(placement.type, release);
        // takeAlembic must add exactly one apparatus, appended last, for back() below to be the
        // one just placed.
        ASSERT_EQ(scene.getApparatus().size(), placed + 1);
        Alembic& added = *scene.getApparatus().back();
        added.getSprite()->setAngle(-placement.angle);
        // Stepped once, then judged for placement and boundaries, before its overlap is asserted.
        added.update(LevelScene::kStep);
        scene.checkPlacement(added, false);
        scene.checkBoundaries(added);
        EXPECT_FALSE(added.overlapsOthers()) << placement.type;
    }

    // Plays until every target is full or the par time is over; whether the level was won.
    bool playWithinParTime() {
        LevelScene& scene = *level_.scene;
        const auto parTime = static_cast<float>(scene.getParTime());
        // Either limit ends the loop: with a par time of 30, play stops once physics time reaches
        // 30 even with particles left.
        while (scene.remainingParticles() > 0 && scene.getPhysicsTime() < parTime) {
            scene.update(LevelScene::kStep);
            scene.updateAnimations(LevelScene::kStep);
        }
        return scene.remainingParticles() == 0;
    }

    LevelBuilder::Level level_;
    std::optional<InGameUi> ui_;
    std::vector<std::string> serviceLog_;
};

TEST_P(CampaignLevelsTest, TheReferenceSolutionWinsWithinParTimeAndTakesItsGems) {
    load();
    const std::vector<Placement> solution = readSolution();
    ASSERT_FALSE(solution.empty());
    // The player's hand comes after the level's first frame.
    level_.scene->update(LevelScene::kStep);
    for (const Placement& placement : solution) {
        place(placement);
    }
    EXPECT_TRUE(playWithinParTime()) << "still wanted: " << level_.scene->remainingParticles();
    // The flags are compared exactly, so a solution that takes an extra gem fails too.
    EXPECT_EQ(level_.scene->getGemFlags(), GetParam().gems);
}

TEST_P(CampaignLevelsTest, WithoutApparatusTheLevelIsNotWon) {
    load();
    EXPECT_FALSE(playWithinParTime());
}

// Levels 21 to 30, each with the gem flags its reference solution is expected to leave.
INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevelsTest,
                         testing::Values(CampaignLevel{21, 1}, CampaignLevel{22, 2},
                                         CampaignLevel{23, 4}, CampaignLevel{24, 0},
                                         CampaignLevel{25, 2}, CampaignLevel{26, 1},
                                         CampaignLevel{27, 4}, CampaignLevel{28, 2},
                                         CampaignLevel{29, 1}, CampaignLevel{30, 2}));

}  // namespace
}  // namespace quillmere::test
