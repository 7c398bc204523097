/*
 * Loads every built object file and checks that each becomes working nodes and Box2D bodies, then
 * checks what each apparatus, timer, obstacle and target type needs of its file.
 * GameDataObjectsTest gives each test a resource manager rooted at QUILLMERE_DATA_DIR and a GL
 * test window, and on teardown empties the physics, layer-frame and animation stores that loading
 * fills. GameDataRequirementsTest loads each path at most once per test and keeps an ObjectSummary
 * of it. A summary counts sensor fixtures without user data as inputs, fixtures marked
 * attractorSensorMark as attractors, and a layer with any non-sensor fixture as solid.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Box2D/Dynamics/b2World.h"
#include "animations/frame_based_animation.h"
#include "elements/layer_frames_db.h"
#include "elements/object_file.h"
#include "elements/object_obstacle.h"
#include "elements/physics_db.h"
#include "engine/resources/resource_manager.h"
#include "engine/scene_graph/node.h"
#include "framework/src/graphics/gl_test_context.h"
#include "support/scratch_file_system.h"

namespace {

// The object files that the build made from the sources under assets/.
std::vector<std::string> builtObjectFiles() {
    std::vector<std::string> paths;
    // Only these three folders are scanned, and only their top level, since directory_iterator
    // does not descend; files not ending in .albo are skipped.
    for (const char* folder : {"alembics", "obstacles", "targets"}) {
        const std::filesystem::path root = std::filesystem::path(QUILLMERE_DATA_DIR) / folder;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            if (entry.path().extension() == ".albo") {
                // Paths stay relative to the data folder, e.g. "obstacles/cube.albo", the form
                // loadFromFile is given with the manager rooted there.
                paths.push_back(std::string(folder) + "/" + entry.path().filename().string());
            }
        }
    }
    return paths;
}

class GameDataObjectsTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        manager_ = std::make_unique<vantrel::engine::ResourceManager>(QUILLMERE_DATA_DIR);
        // An ASSERT in SetUp ends the test before its body runs if no window opens.
        ASSERT_TRUE(vantrel::graphics::openTestWindow(window_));
    }
    void TearDown() override {
        // Loading enters each layer's fixtures and frames into these shared stores by key;
        // clearing them keeps one test's keys from meeting the next test's.
        physics_db::clear();
        layer_frames_db::clear();
        vantrel::animation::FrameAnimationLibrary::instance().clear();
        window_.reset();
        ScratchFileSystemTest::TearDown();
    }

    std::optional<vantrel::graphics::GLTestWindow> window_;
};

// Each loads without a refusal, and a copy of it binds a body that takes part in a step.
TEST_F(GameDataObjectsTest, EveryObjectFileLoadsIntoWorkingBodiesAndNodes) {
    const std::vector<std::string> paths = builtObjectFiles();
    // Without this, an empty scan would let the loop below pass without checking anything.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ObjectObstacle prototype;
        try {
            prototype.loadFromFile(*manager_, path);
        } catch (const ObjectFileError& error) {
            // A refused file is reported and the loop goes on to the remaining files.
            ADD_FAILURE() << error.what();
            continue;
        }
        EXPECT_GT(prototype.getLayerCount(), 0u);
        {
            // The world outlives the copy, which destroys its body in it.
            b2World world(b2Vec2(0.0f, -9.81f));
            ObjectObstacle copy(prototype);
            b2BodyDef definition;
            // A default b2BodyDef makes a static body.
            copy.bindBody(world.CreateBody(&definition));
            world.Step(1.0f / 60.0f, 3, 3);
            copy.update(1.0f / 60.0f);
            // Each layer of the copy must have added exactly one child to the copy's node.
            EXPECT_EQ(copy.getSprite()->getChildCount(), copy.getLayerCount());
        }
        // Each file then loads against empty stores, as the first one did.
        physics_db::clear();
        layer_frames_db::clear();
    }
}

// What the apparatus, targets and obstacles need of their files, read off a loaded object.
struct ObjectSummary {
    std::size_t layers = 0;
    std::size_t frames = 0;
    std::size_t inputs = 0;
    std::size_t attractors = 0;
    std::size_t outputs = 0;
    std::size_t solidLayers = 0;
    // Index of the first layer with solid fixtures.
    std::size_t firstSolidLayer = 0;
    // The drawn width of each layer's picture, in metres.
    std::vector<float> layerWidths;
};

ObjectSummary summarise(const ObjectObstacle& object) {
    ObjectSummary summary;
    summary.layers = object.getLayerCount();
    // Frames are read from layer 0 only; an object without layers counts 0.
    summary.frames = summary.layers > 0 ? object.getLayer(0).getFrameCount() : 0;
    for (std::size_t i = 0; i < summary.layers; ++i) {
        const LayerObject& layer = object.getLayer(i);
        summary.layerWidths.push_back(layer.getSprite()->getBoundingBox(1.0f).width);
        // Outputs are counted before the check below, so a layer without fixtures still adds its
        // outputs.
        summary.outputs += layer.getNumberOfOutputs();
        const FixtureParameters* fixtures = physics_db::find(layer.getName());
        // A layer with no entry under its name adds nothing to inputs, attractors or solid layers.
        if (fixtures == nullptr) {
            continue;
        }
        bool solid = false;
        for (const FixtureParameter& fixture : *fixtures) {
            const b2FixtureDef& definition = fixture.definition;
            // An attractor is counted by its mark alone, whether or not it is a sensor, while an
            // input must be a sensor with no user data.
            summary.inputs += definition.isSensor && definition.userData == nullptr ? 1 : 0;
            summary.attractors += definition.userData == attractorSensorMark ? 1 : 0;
            solid = solid || !definition.isSensor;
        }
        // The post-increment sets firstSolidLayer only at the first solid layer: solid layers 1
        // and 2 give solidLayers 2 and firstSolidLayer 1; with none it stays 0.
        if (solid && summary.solidLayers++ == 0) {
            summary.firstSolidLayer = i;
        }
    }
    return summary;
}

// The apparatus types that load a file of their own ("solid_filter" loads the filter's).
std::vector<std::string> apparatusTypes() {
    std::vector<std::string> types = {"filter",
                                      "eolipile",
                                      "flask",
                                      "blender",
                                      "steam_condenser",
                                      "steam_engine",
                                      "pipes",
                                      "crucible",
                                      "coil",
                                      "blower",
                                      "solid_splitter_three_exit",
                                      "tappo",
                                      "button",
                                      "solid_generator",
                                      "fill_button_01",
                                      "gas_generator",
                                      "bonus_white",
                                      "bonus_green",
                                      "bonus_blue"};
    // Six charger colours follow the 19 names above, 25 types in all.
    for (const char* colour : {"red", "green", "blue", "yellow", "purple", "cyan"}) {
        types.push_back(std::string("electro_charger_") + colour);
    }
    return types;
}

std::vector<std::string> timerTypes() {
    std::vector<std::string> types;
    // Four kinds by seven colours give 28 timer names.
    for (const char* kind :
         {"big_hoizontal", "small_horizontal", "small_vertical", "big_vertical"}) {
        for (const char* colour : {"yellow", "white", "red", "purple", "orange", "green", "blue"}) {
            types.push_back(std::string("timer_") + kind + "_" + colour);
        }
    }
    return types;
}

class GameDataRequirementsTest : public GameDataObjectsTest {
  protected:
    // Each file is loaded once: a second load would find its keys taken.
    const ObjectSummary& load(const std::string& path) {
        // References into a std::map stay valid across later emplace calls, so callers may hold a
        // returned summary while loading others.
        if (const auto found = summaries_.find(path); found != summaries_.end()) {
            return found->second;
        }
        ObjectObstacle prototype;
        try {
            prototype.loadFromFile(*manager_, path);
        } catch (const ObjectFileError& error) {
            // The prototype is still summarised and cached after a refusal, so the file is not
            // loaded a second time and its checks below fail instead.
            ADD_FAILURE() << error.what();
        }
        return summaries_.emplace(path, summarise(prototype)).first->second;
    }

    std::map<std::string, ObjectSummary> summaries_;
};

TEST_F(GameDataRequirementsTest, EveryApparatusTypeHasSensorsAndOutputsForItsWork) {
    for (const std::string& type : apparatusTypes()) {
        const ObjectSummary& summary = load("alembics/" + type + ".albo");
        SCOPED_TRACE(type);
        // Every apparatus needs a solid layer or an input sensor.
        EXPECT_GE(summary.solidLayers + summary.inputs, 1u);
        EXPECT_LE(summary.inputs, 8u);
        EXPECT_LE(summary.attractors, summary.inputs);
        EXPECT_LE(summary.outputs, 8u);
        // The button alone may have no input sensor.
        if (type != "button") {
            EXPECT_GE(summary.inputs, 1u);
        }
    }
    // Exact output counts for the types that emit particles.
    const struct {
        const char* type;
        std::size_t outputs;
    } outputs[] = {{"coil", 2},     {"solid_splitter_three_exit", 3},
                   {"eolipile", 2}, {"flask", 1},
                   {"pipes", 1},    {"tappo", 1}};
    for (const auto& expected : outputs) {
        EXPECT_EQ(load(std::string("alembics/") + expected.type + ".albo").outputs,
                  expected.outputs)
            << expected.type;
    }
    EXPECT_EQ(load("alembics/button.albo").frames, 2u);
    // The message ties seven frames to the plug's colours.
    EXPECT_GE(load("alembics/tappo.albo").frames, 7u) << "a frame for every colour";
    EXPECT_GT(load("alembics/eolipile.albo").frames, 1u);
    EXPECT_GT(load("alembics/gas_generator.albo").frames, 1u);
    EXPECT_GT(load("alembics/fill_button_01.albo").frames, 1u);
}

TEST_F(GameDataRequirementsTest, TimersCountTwelveStagesAndOpenAWall) {
    for (const std::string& type : timerTypes()) {
        const ObjectSummary& summary = load("alembics/" + type + ".albo");
        SCOPED_TRACE(type);
        EXPECT_EQ(summary.frames, 12u);
        EXPECT_EQ(summary.solidLayers, 1u);
        // Exactly one solid layer, and it must be at index 1.
        EXPECT_EQ(summary.firstSolidLayer, 1u) << "the wall is the second layer";
        EXPECT_GE(summary.inputs, 1u);
        // ASSERT stops this iteration before layerWidths is indexed when there are not three
        // layers.
        ASSERT_EQ(summary.layerWidths.size(), 3u);
        // The hand and the dial over it are read at a glance: 0.4 m (128 texels, some 60 pixels
        // across at 1280 x 720), where they were half that.
        EXPECT_GT(summary.layerWidths[0], 0.39f) << "the hand";
        EXPECT_GT(summary.layerWidths[2], 0.39f) << "the dial";
    }
}

TEST_F(GameDataRequirementsTest, ObstaclesAndTargetsHaveTheirLayersAndFrames) {
    // The rotating obstacle must have exactly four layers; the others below need only a minimum.
    EXPECT_EQ(load("obstacles/rotating_obstacle_01.albo").layers, 4u);
    EXPECT_GT(load("obstacles/door_01.albo").frames, 1u);
    EXPECT_GE(load("obstacles/source_01.albo").layers, 1u);
    EXPECT_GE(load("obstacles/cube.albo").solidLayers, 1u);
    EXPECT_GE(load("obstacles/gas_balloon.albo").solidLayers, 1u);
    for (const char* target : {"targets/target_01.albo", "targets/target_02.albo"}) {
        const ObjectSummary& summary = load(target);
        // Targets need at least seven frames and a sensor to take particles in.
        EXPECT_GE(summary.frames, 7u) << target;
        EXPECT_GE(summary.inputs, 1u) << target;
    }
}

}  // namespace
