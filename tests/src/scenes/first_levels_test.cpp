#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "logic/level_builder.h"
#include "src/elements/apparatus_test_fixture.h"

namespace quillmere::test {
namespace {

using vantrel::engine::Point;

// One apparatus of a reference solution: its type, where it is dropped (level pixels from the
// level's centre, y down) and its turn (degrees, clockwise on screen).
struct Placement {
    std::string type;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

// The game's first levels, each played headless from its file: with its reference solution
// placed as the player places apparatus, and with nothing placed.
class FirstLevelsTest : public LevelWithFontsTest, public testing::WithParamInterface<int> {
  protected:
    void TearDown() override {
        level_.scene.reset();
        LevelWithFontsTest::TearDown();
    }

    std::string name() const { return "levels/level_0" + std::to_string(GetParam()); }

    void load() {
        level_ = LevelBuilder::loadFromFile(name() + ".level", resources_, states_);
        level_.scene->setLevelNumber(GetParam());
        level_.scene->activate();
    }

    std::vector<Placement> readSolution() const {
        TiXmlDocument document;
        EXPECT_TRUE(vantrel::data::loadXmlDocument(
            resources_->getResource(name() + ".solution.xml"), document));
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
            place->QueryDoubleAttribute("angle", &value);
            p.angle = static_cast<float>(value);
            placements.push_back(p);
        }
        return placements;
    }

    // What the stock does when an icon is dropped into the level: a copy of the type at the
    // point of release, turned as the player turns it with the ring, then judged.
    void place(const Placement& placement) {
        LevelScene& scene = *level_.scene;
        auto inStock = std::find(level_.stock.begin(), level_.stock.end(), placement.type);
        ASSERT_NE(inStock, level_.stock.end()) << placement.type << " is not in the stock";
        level_.stock.erase(inStock);
        const Point release =
            scene.worldToScreen({placement.x / LevelScene::kLevelPixelsPerMetre,
                                 -placement.y / LevelScene::kLevelPixelsPerMetre});
        std::unique_ptr<Alembic> apparatus = scene.getAlembicFactory().create(placement.type);
        ASSERT_NE(apparatus, nullptr);
        const Point at = scene.screenToWorld(release);
        apparatus->getSprite()->setPosition(at.x, at.y);
        apparatus->getSprite()->setAngle(-placement.angle);
        auto* added = static_cast<Alembic*>(scene.addObject(std::move(apparatus)));
        scene.checkBoundaries(*added);
        EXPECT_FALSE(added->overlapsOthers()) << placement.type;
    }

    // Plays until every target is full or the par time is over; whether the level was won.
    bool playWithinParTime() {
        LevelScene& scene = *level_.scene;
        const auto parTime = static_cast<float>(scene.getParTime());
        while (scene.remainingParticles() > 0 && scene.getPhysicsTime() < parTime) {
            scene.update(LevelScene::kStep);
            scene.updateAnimations(LevelScene::kStep);
        }
        return scene.remainingParticles() == 0;
    }

    LevelBuilder::Level level_;
};

TEST_P(FirstLevelsTest, TheReferenceSolutionWinsWithinParTime) {
    load();
    ASSERT_EQ(level_.scene->getParTime(), 30);
    const std::vector<Placement> solution = readSolution();
    ASSERT_FALSE(solution.empty());
    // The player's hand comes after the level's first frame.
    level_.scene->update(LevelScene::kStep);
    for (const Placement& placement : solution) {
        place(placement);
    }
    EXPECT_TRUE(playWithinParTime()) << "still wanted: " << level_.scene->remainingParticles();
}

TEST_P(FirstLevelsTest, WithoutApparatusTheLevelIsNotWon) {
    load();
    EXPECT_FALSE(playWithinParTime());
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstLevelsTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace quillmere::test
