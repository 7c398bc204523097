/*
 * Loads object files whose layers show embedded PNG images, which needs a live OpenGL context. The
 * fixture therefore opens a test window before each test and destroys the loader before the
 * window. The tests check sprite size in metres, texture naming and atlas packing. They also check
 * that an image failing to decode refuses the whole file before the physics or frame tables
 * change. Finally, a load run on a GraphicsInvocationThread must leave a texture whose pixels the
 * test thread's own context can read back.
 */
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "elements/layer_frames_db.h"
#include "elements/object_file.h"
#include "elements/physics_db.h"
#include "elements/static_layer_object.h"
#include "engine/runtime/class_invocation.h"
#include "engine/runtime/graphics_invocation_thread.h"
#include "engine/scene_graph/sprite.h"
#include "framework/src/graphics/gl_test_context.h"
#include "framework/src/graphics/png_writer.h"
#include "graphics/texture.h"
#include "graphics/texture_atlas_node.h"
#include "object_test_fixture.h"
#include "platform/linux/opengl_view.h"

namespace object_test {
namespace {

using vantrel::engine::Sprite;

// Object files with embedded images, which need the OpenGL context of a test window.
class ObjectImagesTest : public ObjectFilesTest {
  protected:
    void SetUp() override {
        ObjectFilesTest::SetUp();
        // A fatal assertion in SetUp skips the test body, so no test runs without a context.
        ASSERT_TRUE(vantrel::graphics::openTestWindow(window_));
    }
    void TearDown() override {
        // Layers hold textures of the window's context.
        loader_.reset();
        // The window goes after the loader but before the base TearDown, so its context is still
        // alive while layer textures are released.
        window_.reset();
        ObjectFilesTest::TearDown();
    }

    // Every pixel gets the same colour, so the read-back test can compare any one pixel of the
    // image against 200, 100, 50, 255.
    static std::vector<std::uint8_t> png(int width, int height) {
        const std::string file =
            vantrel::test::encodePng(vantrel::test::rgbaImage(width, height, [](int, int) {
                return vantrel::test::Rgba{200, 100, 50, 255};
            }));
        return {file.begin(), file.end()};
    }

    // Optional so TearDown can destroy the window at the point it chooses.
    std::optional<vantrel::graphics::GLTestWindow> window_;
};

TEST_F(ObjectImagesTest, LayerShowsItsImageAtThreeHundredTwentyPixelsAMetre) {
    ObjectFile file = object({layer("picture"), layer("nothing")});
    file.images = {std::nullopt, png(8, 4)};
    // Slot 0 stays empty and the layer shows slot 1; the second layer shows no image at all.
    file.layers[0].image = 1;
    file.layers[0].width = 160;
    file.layers[0].height = 32;
    writeObject("obstacles/painted.albo", file);

    const std::unique_ptr<ObjectObstacle> painted = loader_->createObstacle("obstacles/painted");
    ASSERT_NE(painted, nullptr);
    const auto* sprite = dynamic_cast<const Sprite*>(painted->getLayer(0).getSprite());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(dynamic_cast<const StaticLayerObject&>(painted->getLayer(0)).hasImage());
    // Worked: 160 by 32 layer pixels at 320 a metre give a 0.5 by 0.1 metre sprite, whatever the 8
    // by 4 image size.
    EXPECT_EQ(sprite->getWidth(), 0.5f);
    EXPECT_EQ(sprite->getHeight(), 0.1f);
    ASSERT_NE(sprite->getTexture(), nullptr);
    // Texture names join the file path and the image slot with an underscore.
    EXPECT_EQ(sprite->getTexture()->name, "obstacles/painted.albo_1");
    EXPECT_EQ(sprite->getTexture()->imageWidth, 8.0f);
    EXPECT_NE(sprite->getTexture()->atlasNode, nullptr) << "packed into an atlas page";
    EXPECT_EQ(dynamic_cast<const Sprite*>(painted->getLayer(1).getSprite()), nullptr);
}

TEST_F(ObjectImagesTest, ImageThatDoesNotDecodeRefusesTheFileBeforeTheTablesChange) {
    ObjectFile file = object({layer("picture", {box(-8, -8, 16, 16)})});
    std::vector<std::uint8_t> broken = png(8, 4);
    // Cutting the PNG in half makes decoding fail inside the texture manager.
    broken.resize(broken.size() / 2);
    file.images = {broken};
    file.layers[0].image = 0;
    writeObject("obstacles/broken.albo", file);

    try {
        loader_->createObstacle("obstacles/broken");
        ADD_FAILURE() << "the file loads";
    } catch (const ObjectFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "obstacles/broken.albo: image 0: "
                  "TextureManager::loadTexture(): error while loading png from memory");
    }
    // Neither table gained an entry, so fixtures and frames are entered only after every image has
    // loaded.
    EXPECT_EQ(physics_db::size(), 0u);
    EXPECT_EQ(layer_frames_db::size(), 0u);
}

// The level is built on the loading thread, whose context shares its textures with the main one.
class Loading {
  public:
    // Holds references to the test's loader and result pointer, so both must outlive the thread
    // that calls run.
    Loading(ObjectLoader& loader, std::unique_ptr<ObjectObstacle>& result)
        : loader_(loader), result_(result) {}
    void run() { result_ = loader_.createObstacle("obstacles/painted"); }

  private:
    ObjectLoader& loader_;
    std::unique_ptr<ObjectObstacle>& result_;
};

TEST_F(ObjectImagesTest, LoadsOnTheLoadingThreadForTheMainContext) {
    ObjectFile file = object({layer("picture")});
    file.images = {png(8, 4)};
    file.layers[0].image = 0;
    writeObject("obstacles/painted.albo", file);
    vantrel::platform::OpenGLView& view = vantrel::platform::OpenGLView::instance();
    GLFWwindow* mainContext = view.mainContext();
    // Pairs the main context with the test window's shared context for the loading thread; the
    // attach with nullptr after join undoes it.
    view.attach(mainContext, window_->sharedContext());

    std::unique_ptr<ObjectObstacle> painted;
    Loading loading(*loader_, painted);
    vantrel::engine::GraphicsInvocationThread thread(
        vantrel::engine::makeClassInvocation(&loading, &Loading::run));
    thread.start();
    thread.join();
    // Detaching after join leaves no shared context behind for later tests.
    view.attach(mainContext, nullptr);

    ASSERT_NE(painted, nullptr);
    const auto& sprite = dynamic_cast<const Sprite&>(*painted->getLayer(0).getSprite());
    const auto& texture = sprite.getTexture();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(glIsTexture(texture->glName), GL_TRUE);

    // The engine thread reads what the loader uploaded, on its own context.
    const auto width = static_cast<std::size_t>(texture->textureWidth);
    std::vector<std::uint8_t> pixels(width * static_cast<std::size_t>(texture->textureHeight) * 4);
    glBindTexture(GL_TEXTURE_2D, texture->glName);
    // Rows are read back without padding, so pixel (x, y) sits at (y * width + x) * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const vantrel::graphics::TextureAtlasNode* node = texture->atlasNode;
    // With an atlas node the image sits at the node's position inside the page; without one it
    // starts at the texture's origin.
    const std::size_t at =
        node == nullptr ? 0 : (static_cast<std::size_t>(node->y) * width + node->x) * 4;
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin() + at, pixels.begin() + at + 4),
              (std::vector<std::uint8_t>{200, 100, 50, 255}));
}

}  // namespace
}  // namespace object_test
