#include <gtest/gtest.h>

#include <filesystem>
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
    for (const char* folder : {"alembics", "obstacles", "targets"}) {
        const std::filesystem::path root = std::filesystem::path(QUILLMERE_DATA_DIR) / folder;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            if (entry.path().extension() == ".albo") {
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
        ASSERT_TRUE(vantrel::graphics::openTestWindow(window_));
    }
    void TearDown() override {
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
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ObjectObstacle prototype;
        try {
            prototype.loadFromFile(*manager_, path);
        } catch (const ObjectFileError& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        EXPECT_GT(prototype.getLayerCount(), 0u);
        {
            // The world outlives the copy, which destroys its body in it.
            b2World world(b2Vec2(0.0f, -9.81f));
            ObjectObstacle copy(prototype);
            b2BodyDef definition;
            copy.bindBody(world.CreateBody(&definition));
            world.Step(1.0f / 60.0f, 3, 3);
            copy.update(1.0f / 60.0f);
            EXPECT_EQ(copy.getSprite()->getChildCount(), copy.getLayerCount());
        }
        physics_db::clear();
        layer_frames_db::clear();
    }
}

}  // namespace
