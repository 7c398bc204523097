/*
 * Exercises ObjectLoader, which turns a path without extension into an ObjectObstacle. It reads
 * the .albo file, builds one layer object per layer, chooses the obstacle class from the name, and
 * enters each layer's fixtures and frames into physics_db and layer_frames_db under the layer's
 * key. A loaded file is kept as a prototype and each later request gets a copy, so a file fills
 * the tables once until clearPrototypes and the tables' own clear run. The tests cover layer
 * stacking, plain and animated layers, class choice, the shared source prototype, refusal
 * messages, and refusals caused by full or already-filled tables.
 */
#include "elements/object_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "elements/animated_layer_object.h"
#include "elements/layer_frames_db.h"
#include "elements/object_door.h"
#include "elements/object_file.h"
#include "elements/object_windmill.h"
#include "elements/physics_db.h"
#include "elements/static_layer_object.h"
#include "engine/scene_graph/frame_based_sprite.h"
#include "engine/scene_graph/node.h"
#include "engine/scene_graph/sprite.h"
#include "object_test_fixture.h"

namespace object_test {
namespace {

using vantrel::engine::Node;

class ObjectLoaderTest : public ObjectFilesTest {
  protected:
    // The object, or null with the loader's refusal.
    std::unique_ptr<ObjectObstacle> create(const std::string& name,
                                           std::string* refusal = nullptr) {
        // Only ObjectFileError becomes a null result; the refusal is what(), so it starts with the
        // file's path.
        try {
            return loader_->createObstacle(name);
        } catch (const ObjectFileError& error) {
            if (refusal != nullptr) {
                *refusal = error.what();
            }
        }
        return nullptr;
    }
};

TEST_F(ObjectLoaderTest, LayersStackByIndexUnderTheObjectsNode) {
    ObjectFile file = object({layer("back", {box(-8, -8, 16, 16), outputPoint(4, 4)}),
                              layer("middle", {outputPoint(1, 2)}), layer("front")});
    writeObject("obstacles/stack_01.albo", file);
    // The request has no extension; the loader adds ".albo", and the object is named after the
    // last path part without it.
    const std::unique_ptr<ObjectObstacle> stack = create("obstacles/stack_01");
    ASSERT_NE(stack, nullptr);

    EXPECT_EQ(stack->getName(), "stack_01");
    EXPECT_EQ(stack->getKind(), GameObjectKind::obstacle);
    ASSERT_EQ(stack->getLayerCount(), 3u);
    Node* child = stack->getSprite()->getFirstChild();
    for (std::size_t i = 0; i < 3; ++i) {
        const LayerObject& layer = stack->getLayer(i);
        EXPECT_EQ(layer.getSprite(), child) << i;
        // Each layer sits 0.1 higher in z than the one before, in index order under the object's
        // node.
        EXPECT_FLOAT_EQ(child->getZ(), 0.1f * static_cast<float>(i)) << i;
        EXPECT_EQ(layer.getKind(), GameObjectKind::staticLayer);
        child = child->getNextSibling();
    }
    // The fixtures under each layer's key; a layer of output points only enters nothing.
    const FixtureParameters* back =
        physics_db::find(layerKey("obstacles/stack_01.albo", "back", 0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->size(), 1u);
    // Only layers with fixtures enter physics_db, while every layer enters layer_frames_db, hence
    // sizes 1 and 3.
    EXPECT_EQ(physics_db::find(layerKey("obstacles/stack_01.albo", "middle", 1)), nullptr);
    EXPECT_EQ(physics_db::size(), 1u);
    EXPECT_EQ(layer_frames_db::size(), 3u);
    EXPECT_EQ(stack->getLayer(0).getNumberOfOutputs(), 1);
    // A layer's name is its key.
    EXPECT_EQ(stack->getLayer(1).getName(), layerKey("obstacles/stack_01.albo", "middle", 1));
}

TEST_F(ObjectLoaderTest, LayerWithoutImageIsAPlainNodeAndXmlNamesPlayClips) {
    // Only bubbles.xml exists; steam.xml is missing, which is logged on stderr but does not refuse
    // the file.
    writeDataFile("animations/bubbles.xml", "<animations/>");
    writeObject("obstacles/mixed.albo",
                object({layer("glass"), layer("bubbles.xml"), layer("steam.xml")}));
    testing::internal::CaptureStderr();
    const std::unique_ptr<ObjectObstacle> mixed = create("obstacles/mixed");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(mixed, nullptr);

    const LayerObject& glass = mixed->getLayer(0);
    EXPECT_EQ(dynamic_cast<const vantrel::engine::Sprite*>(glass.getSprite()), nullptr);
    EXPECT_FALSE(dynamic_cast<const StaticLayerObject&>(glass).hasImage());
    // Both still get a FrameBasedSprite, whether or not their animation resource was found.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(mixed->getLayer(i).getKind(), GameObjectKind::animatedLayer);
        EXPECT_NE(dynamic_cast<vantrel::engine::FrameBasedSprite*>(mixed->getLayer(i).getSprite()),
                  nullptr);
    }
    EXPECT_NE(log.find("Resource not found (name: animationResource): animations/steam.xml"),
              std::string::npos)
        << log;
}

TEST_F(ObjectLoaderTest, AnimatedLayerStepsForwardEvenWhenReversed) {
    writeObject("obstacles/steam.albo", object({layer("steam.xml", {}, 3)}));
    const std::unique_ptr<ObjectObstacle> steam = create("obstacles/steam");
    LayerObject& layer = steam->getLayer(0);
    layer.setReverse(true);
    // With 3 frames starting from frame 0, one frameStep lands on frame 1 even with reverse set.
    layer.update(LayerObject::frameStep);
    EXPECT_EQ(layer.getCurrentFrame(), 1);
}

TEST_F(ObjectLoaderTest, EachFileLoadsOnceAndEveryRequestGetsACopy) {
    writeObject("obstacles/wall_09.albo", object({layer("wall", {box(-8, -8, 16, 16)})}));
    const std::unique_ptr<ObjectObstacle> first = create("obstacles/wall_09");
    // Deleting the file shows the second request is served from the prototype, not from disk.
    std::filesystem::remove(dataFolder_ / "obstacles/wall_09.albo");
    const std::unique_ptr<ObjectObstacle> second = create("obstacles/wall_09");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->getSprite(), second->getSprite());
    // The copy does not enter the tables a second time.
    EXPECT_EQ(physics_db::size(), 1u);

    loader_->clearPrototypes();
    physics_db::clear();
    layer_frames_db::clear();
    // With prototypes and tables cleared, the loader goes back to the deleted file and refuses it.
    EXPECT_EQ(create("obstacles/wall_09"), nullptr);
}

TEST_F(ObjectLoaderTest, NamesChooseTheClassDoorFirst) {
    // Four layers meet the rotating obstacle's layer count, so every name here loads.
    const std::vector<ObjectLayer> fourLayers = {layer("a"), layer("b"), layer("c"), layer("d")};
    for (const char* name : {"door_01", "heavy_cube", "gas_balloon", "rotating_obstacle_01",
                             "rotating_obstacle_door", "wall_01"}) {
        writeObject(std::string("obstacles/") + name + ".albo", object(fourLayers));
    }
    EXPECT_NE(dynamic_cast<ObjectDoor*>(create("obstacles/door_01").get()), nullptr);
    EXPECT_EQ(create("obstacles/heavy_cube")->getKind(), GameObjectKind::cube);
    EXPECT_EQ(create("obstacles/gas_balloon")->getKind(), GameObjectKind::aerostat);
    EXPECT_NE(dynamic_cast<ObjectWindmill*>(create("obstacles/rotating_obstacle_01").get()),
              nullptr);
    // A name that matches both door and rotating obstacle gets the door class.
    EXPECT_NE(dynamic_cast<ObjectDoor*>(create("obstacles/rotating_obstacle_door").get()), nullptr);
    const std::unique_ptr<ObjectObstacle> wall = create("obstacles/wall_01");
    EXPECT_EQ(typeid(*wall), typeid(ObjectObstacle));
    EXPECT_EQ(wall->getKind(), GameObjectKind::obstacle);
}

TEST_F(ObjectLoaderTest, SourcePrototypeComesFromTheFirstTap) {
    writeObject("obstacles/source_01.albo", object({layer("tap", {box(-8, -8, 16, 16)})}));
    // The first call loads obstacles/source_01; later calls return the same object without
    // reloading.
    const ObjectObstacle& tap = loader_->getSourcePrototype();
    EXPECT_EQ(tap.getName(), "source_01");
    EXPECT_EQ(&loader_->getSourcePrototype(), &tap);
    EXPECT_EQ(physics_db::size(), 1u);
}

// A level may place the taps' file as an obstacle too: whichever asks first loads it, and its
// layers enter the tables once.
TEST_F(ObjectLoaderTest, TheTapsFileIsOnePrototypeWhicheverNameAsksForIt) {
    writeObject("obstacles/source_01.albo", object({layer("tap", {box(-8, -8, 16, 16)})}));
    // Each pass starts with no prototypes and empty tables, so the second order is not served by
    // the first pass's load.
    for (const bool tapFirst : {true, false}) {
        SCOPED_TRACE(tapFirst ? "tap first" : "obstacle first");
        std::string refusal;
        const ObjectObstacle* tap = tapFirst ? &loader_->getSourcePrototype() : nullptr;
        const std::unique_ptr<ObjectObstacle> obstacle = create("obstacles/source_01", &refusal);
        ASSERT_NE(obstacle, nullptr) << refusal;
        if (tap == nullptr) {
            tap = &loader_->getSourcePrototype();
        }
        EXPECT_EQ(obstacle->getName(), tap->getName());
        EXPECT_EQ(obstacle->getLayer(0).getName(), tap->getLayer(0).getName());
        EXPECT_EQ(physics_db::size(), 1u);
        EXPECT_EQ(layer_frames_db::size(), 1u);
        // As when a level is left.
        loader_->clearPrototypes();
        physics_db::clear();
        layer_frames_db::clear();
    }
}

// Each refusal names the file and the reason, for the level to report.
TEST_F(ObjectLoaderTest, RefusedFilesGiveTheirFileAndReason) {
    ObjectFile badMagic = object({layer("a")});
    badMagic.version = 0x20;
    writeObject("obstacles/bad_magic.albo", badMagic);
    writeObject("obstacles/rotating_obstacle_02.albo", object({layer("a"), layer("b")}));
    writeObject("obstacles/door_02.albo", object({}));
    // Worked: "obstacles/" is 10 characters, the name 49 and ".albo" 5, 64 in all; with 48 the
    // path is 63 and loads.
    const std::string longName = "obstacles/" + std::string(49, 'o');
    writeObject(longName + ".albo", object({layer("a")}));
    // Far from the layer's centre for their size: the physics would stop on the falling body's
    // inertia or on the area of the polygon, as on the box's when it weighs it.
    writeObject("obstacles/gas_balloon.albo", object({layer("a", {circle(2000, 0, 1)})}));
    writeObject("obstacles/cube.albo", object({layer("a", {circle(0, 16000, 1)})}));
    writeObject("obstacles/far_cube.albo", object({layer("a", {box(8000, 8000, 1, 1)})}));
    writeObject("obstacles/far_wall.albo",
                object({layer("a", {polygon({{8000, 8000}, {8001, 8000}, {8000, 8001}})})}));

    struct Case {
        std::string name;
        std::string reason;
    };
    const Case cases[] = {
        {"obstacles/missing", "obstacles/missing.albo: there is no such file"},
        {"obstacles/bad_magic", "obstacles/bad_magic.albo: the magic 0x414C4220 is not"},
        {"obstacles/rotating_obstacle_02",
         "obstacles/rotating_obstacle_02.albo: a rotating obstacle needs 4 "
         "layers; the file has 2"},
        {"obstacles/door_02", "obstacles/door_02.albo: a door needs 1 layer; the file has 0"},
        {longName, longName + ".albo: the path has 64 characters; at most 63 fit"},
        {"obstacles/gas_balloon",
         "obstacles/gas_balloon.albo: as a falling body, its rotational "
         "inertia about the centre of mass comes out at -"},
        {"obstacles/cube",
         "obstacles/cube.albo: as a falling body, its rotational inertia "
         "about the centre of mass comes out at 0 kg m2, not above 0"},
        {"obstacles/far_cube",
         "obstacles/far_cube.albo: as a falling body, a box or polygon: the "
         "area, summed from the layer's centre as the physics sums it, comes out at 0 square "
         "metres"},
        {"obstacles/far_wall",
         "obstacles/far_wall.albo: layer 0, shape 0: the area, summed from "
         "the layer's centre as the physics sums it, comes out at 0 square metres, not above "
         "1.19209e-07"},
    };
    // Matching with find lets reasons be prefixes; a missing file is refused the same way as a
    // malformed one.
    for (const Case& c : cases) {
        std::string refusal;
        EXPECT_EQ(create(c.name, &refusal), nullptr) << c.name;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
    }
    const std::string longestName = "obstacles/" + std::string(48, 'o');
    writeObject(longestName + ".albo", object({layer("a")}));
    EXPECT_NE(create(longestName), nullptr) << "a path of 63 characters loads";
    // Whose body stands still needs no inertia.
    writeObject("obstacles/far_post.albo", object({layer("a", {circle(2000, 0, 1)})}));
    EXPECT_NE(create("obstacles/far_post"), nullptr);
}

TEST_F(ObjectLoaderTest, FileThatTheTablesCannotTakeEntersNothing) {
    writeObject("obstacles/crowd.albo",
                object({layer("a", {box(-8, -8, 16, 16)}), layer("b", {box(-8, -8, 16, 16)})}));
    // Worked: 255 keys leave room for one more, but the file brings two layers with fixtures, 257
    // in all, so it is refused.
    for (std::uint32_t key = 0; key < physics_db::capacity - 1; ++key) {
        physics_db::add(key, {});
    }
    std::string refusal;
    EXPECT_EQ(create("obstacles/crowd", &refusal), nullptr);
    EXPECT_NE(
        refusal.find("obstacles/crowd.albo: a level holds at most 256 layers; the files loaded "
                     "before hold 255 and this file has 2"),
        std::string::npos)
        << refusal;
    // The frames table stays empty, so both tables are checked before either is written.
    EXPECT_EQ(layer_frames_db::size(), 0u);

    physics_db::clear();
    // This time the frames table is full at 256 while physics_db is empty, and physics_db is still
    // empty after the refusal.
    for (std::uint32_t key = 0; key < layer_frames_db::capacity; ++key) {
        layer_frames_db::add(key, LayerFrames(1));
    }
    EXPECT_EQ(create("obstacles/crowd", &refusal), nullptr);
    EXPECT_NE(refusal.find("a level holds at most 256 layers; the files loaded before hold 256 and "
                           "this file has 2"),
              std::string::npos)
        << refusal;
    EXPECT_EQ(physics_db::size(), 0u);
}

// A file loaded again while its keys are still in the tables (its prototype cleared, the tables
// not) would enter them twice.
TEST_F(ObjectLoaderTest, KeysAlreadyInTheTablesRefuseTheFile) {
    writeObject("obstacles/solid.albo", object({layer("tap", {box(-8, -8, 16, 16)})}));
    ASSERT_NE(create("obstacles/solid"), nullptr);
    // Clearing only the prototypes leaves the keys from the first load in the tables.
    loader_->clearPrototypes();
    std::string refusal;
    EXPECT_EQ(create("obstacles/solid", &refusal), nullptr);
    EXPECT_NE(refusal.find("obstacles/solid.albo: layer 0's key has fixtures already "
                           "(find(name) == NULL)"),
              std::string::npos)
        << refusal;

    // A layer with no fixtures has nothing in physics_db, so the duplicate shows up in the frames
    // table instead.
    writeObject("obstacles/plain.albo", object({layer("tap")}));
    ASSERT_NE(create("obstacles/plain"), nullptr);
    loader_->clearPrototypes();
    EXPECT_EQ(create("obstacles/plain", &refusal), nullptr);
    EXPECT_NE(refusal.find("layer 0's key has frames already (tmp == NULL)"), std::string::npos)
        << refusal;
}

}  // namespace
}  // namespace object_test
