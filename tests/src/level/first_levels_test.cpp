/*
 * Plays each of levels 1 to 5 headless from its level file, as a parameterised test. SetUp makes
 * the engine with scripted services and fixes the design size. load builds and activates the
 * scene, then fills an InGameUi with the level's stock and makes that interface the scene's level
 * clock. One test places the reference solution read from the level's solution file and expects a
 * win before the gold time runs out. The other places nothing and expects no win.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "interface/apparatus_placing.h"
#include "interface/in_game_ui.h"
#include "level/level_builder.h"
#include "pages/level_tally.h"
#include "src/elements/apparatus_test_fixture.h"
#include "ui/text_manager.h"
#include "ui/ui_style_archive.h"

namespace quillmere::test {
namespace {

// "levels/level_05", "levels/level_12": the level's files without their endings.
std::string levelPath(int number) {
    // Any int fits in 32 chars: the fixed text is 13 chars, so "levels/level_" plus up to 11
    // digits and sign plus the terminator stays within it. %02d pads single digits, so 5 gives
    // "levels/level_05".
    char name[32];
    std::snprintf(name, sizeof name, "levels/level_%02d", number);
    return name;
}

// The game's first levels, each played headless from its file: with its reference solution
// placed as the player places apparatus, and with nothing placed.
class FirstLevelsTest : public LevelWithFontsTest, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        LevelWithFontsTest::SetUp();
        resources_->setLanguageFolder("en");
        vantrel::engine::Engine::create(
            std::make_unique<vantrel::test::ScriptedServices>(serviceLog_), resources_);
        vantrel::ui::UIStyleArchive::instance().setDesignSize(1024.0f, 768.0f);
    }
    void TearDown() override {
        // The scene and the interface are released before the style, text and engine singletons
        // are destroyed.
        level_.scene.reset();
        ui_.reset();
        vantrel::ui::UIStyleArchive::destroyInstance();
        vantrel::ui::TextManager::destroyInstance();
        vantrel::engine::Engine::destroyInstance();
        LevelWithFontsTest::TearDown();
    }

    std::string name() const { return levelPath(GetParam()); }

    void load() {
        level_ = LevelBuilder::loadFromFile(name() + ".level", resources_, states_);
        level_.scene->setLevelNumber(GetParam());
        level_.scene->activate();
        // The stock, as the loading page hands it to the interface.
        ui_.emplace(states_);
        // The link runs both ways: the interface knows the scene, and the scene reads its clock
        // from the interface.
        ui_->setLevelScene(level_.scene.get());
        level_.scene->setLevelClock(&*ui_);
        // Each stock entry adds one apparatus, so a type listed twice is added twice.
        for (const std::string& type : level_.stock) {
            ui_->addAlembic(type);
        }
    }

    std::vector<Placement> readSolution() const {
        TiXmlDocument document;
        EXPECT_TRUE(vantrel::data::loadXmlDocument(
            resources_->getResource(name() + ".solution.xml"), document));
        std::vector<Placement> placements;
        const TiXmlElement* root = document.RootElement();
        // A file with no root element gives no placements, which the win test then rejects as an
        // empty solution.
        for (const TiXmlElement* place = root != nullptr ? root->FirstChildElement("place")
                                                         : nullptr;
             place != nullptr; place = place->NextSiblingElement("place")) {
            Placement p;
            p.type = place->Attribute("type");
            // QueryDoubleAttribute leaves value untouched when an attribute is missing. A missing
            // y or angle therefore takes the previous attribute's value, and a missing x stays 0.
            double value = 0.0;
            place->QueryDoubleAttribute("x", &value);
            p.x = static_cast<float>(value);
            place->QueryDoubleAttribute("y", &value);
            p.y = static_cast<float>(value);
            place->QueryDoubleAttribute("angle", &value);
            p.angle = static_cast<float>(value);
            placements.push_back(p);
        }
        return placements;
    }

    // Placed as the player places it: judged and kept inside the level.
    void place(const Placement& placement) {
        LevelScene& scene = *level_.scene;
        // The count is taken before placing, to prove that exactly one apparatus was added.
        const std::size_t placed = scene.getApparatus().size();
        const Alembic* added = placeApparatus(*ui_, scene, placement);
        ASSERT_NE(added, nullptr) << placement.type;
        ASSERT_EQ(scene.getApparatus().size(), placed + 1);
        EXPECT_FALSE(added->overlapsOthers()) << placement.type;
    }

    // Plays until every target is full or the gold time is over; whether the level was won.
    bool playWithinGoldTime() {
        LevelScene& scene = *level_.scene;
        // The gold limit is derived from the par time, which the win test asserts is 90 for these
        // levels.
        const auto goldTime = static_cast<float>(tav::scenes::goldTimeLimit(scene.getParTime()));
        // Each pass advances physics and animations by one fixed step. The loop ends as soon as no
        // particles are wanted or physics time reaches the gold limit.
        while (scene.remainingParticles() > 0 && scene.getPhysicsTime() < goldTime) {
            scene.update(LevelScene::kStep);
            scene.updateAnimations(LevelScene::kStep);
        }
        return scene.remainingParticles() == 0;
    }

    LevelBuilder::Level level_;
    std::optional<InGameUi> ui_;
    std::vector<std::string> serviceLog_;
};

TEST_P(FirstLevelsTest, TheReferenceSolutionWinsWithinTheGoldTime) {
    load();
    ASSERT_EQ(level_.scene->getParTime(), 90);
    const std::vector<Placement> solution = readSolution();
    ASSERT_FALSE(solution.empty());
    // The player's hand comes after the level's first frame.
    level_.scene->update(LevelScene::kStep);
    for (const Placement& placement : solution) {
        place(placement);
    }
    EXPECT_TRUE(playWithinGoldTime()) << "still wanted: " << level_.scene->remainingParticles();
}

TEST_P(FirstLevelsTest, WithoutApparatusTheLevelIsNotWon) {
    load();
    EXPECT_FALSE(playWithinGoldTime());
}

// Runs every test once for each of levels 1 to 5.
INSTANTIATE_TEST_SUITE_P(Levels, FirstLevelsTest, testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace quillmere::test
