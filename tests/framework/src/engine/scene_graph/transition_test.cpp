/*
 * Checks the transitions between scenes: how their clock advances, how the cross-fade and the two
 * fades blend an outgoing layer with an incoming scene, that deactivate lets both layers go, and
 * that a screen pass keeps the renderer in 2-D only while it lives. The clock test needs no GL
 * context. The drawing tests render a red scene into a layer once in SetUp and read one pixel at
 * the window centre after each draw. drawnAt activates, then updates twice so the first-step cap
 * does not cut the elapsed time short.
 */
#include "engine/scene_graph/transition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/scene_graph/fade_transitions.h"
#include "engine/scene_graph/layer.h"
#include "framework/src/graphics/gl_test_context.h"
#include "graphics/renderer.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::engine {
namespace {

using graphics::GLTestWindow;
using graphics::Pixel;

// The longest first update after activate that the clock counts in full; a longer one counts as
// this much, as the clock test shows with 0.5.
constexpr float kFirstStep = 1.0f / 60.0f;

// A screen of one colour.
class ColourScene : public Scene {
  public:
    explicit ColourScene(std::uint32_t colour) : colour_(colour) {}

    // Fills the whole test window with one colour; screen and world coordinates are the same, so
    // no view mapping is involved.
    void draw() override {
        constexpr float size = GLTestWindow::size;
        platform::OpenGLView& view = platform::OpenGLView::instance();
        view.begin2D(graphics::Renderer::instance());
        const float corners[8] = {0.0f, 0.0f, size, 0.0f, size, size, 0.0f, size};
        view.fillQuad(corners, colour_);
        view.end2D(graphics::Renderer::instance());
    }
    void update(double) override {}
    Point screenToWorld(const Point& screen) const override { return screen; }
    Point worldToScreen(const Point& world) const override { return world; }
    void handleInputEvent(input::InputEvent*) override {}

  private:
    std::uint32_t colour_;
};

TEST(TransitionTest, FirstStepIsAtMostOneFrameAndTheEndPostsThePop) {
    int pops = 0;
    // Duration of 1 second, no layers or scenes, and a pop callback that counts its calls.
    CrossFadeTransition transition(1.0f, nullptr, nullptr, [&pops] { ++pops; });
    transition.activate();
    EXPECT_TRUE(transition.isActive());

    // 0.5 is over the first-step cap, so only kFirstStep is counted.
    transition.update(0.5);
    EXPECT_EQ(transition.getElapsed(), kFirstStep);
    // Steps after the first are taken in full.
    transition.update(0.5);
    EXPECT_EQ(transition.getElapsed(), kFirstStep + 0.5f);
    EXPECT_EQ(pops, 0);
    // 0.75 would carry elapsed past 1.0; it stops at the duration and the pop runs once at that
    // moment.
    transition.update(0.75);
    EXPECT_EQ(transition.getElapsed(), 1.0f);
    EXPECT_EQ(pops, 1);

    // Activating again restarts the clock.
    transition.activate();
    EXPECT_EQ(transition.getElapsed(), 0.0f);
    // 0.001 is under the cap, so the first step after the restart is taken as given.
    transition.update(0.001);
    EXPECT_EQ(transition.getElapsed(), 0.001f);
}

class TransitionDrawingTest : public graphics::Draw2DTest {
  protected:
    void SetUp() override {
        Draw2DTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        outgoing_ = std::make_shared<graphics::Layer>();
        // Renders the red scene into the outgoing layer; the count check shows the render target
        // used for it is released again.
        Scene::renderWithLayer(*outgoing_, red_);
        EXPECT_EQ(graphics::Renderer::instance().renderTargetCount(), 0u);
    }

    void TearDown() override {
        // The layer goes before Draw2DTest::TearDown, so it is freed while the test's GL context
        // still exists.
        outgoing_.reset();
        Draw2DTest::TearDown();
    }

    // Activates the transition and runs it to the given elapsed time, then draws it once over
    // a black screen.
    static Pixel drawnAt(Transition& transition, float elapsed) {
        transition.activate();
        // The first step stays within the cap and the second brings elapsed to the target: for
        // 0.5, 1/60 then 0.5 - 1/60.
        transition.update(kFirstStep);
        transition.update(elapsed - kFirstStep);
        GLTestWindow::clear();
        transition.draw();
        // The window centre; every quad here covers the whole window.
        return readPixel(32, 32);
    }

    ColourScene red_{0xFF0000FFu};
    ColourScene green_{0x00FF00FFu};
    std::shared_ptr<graphics::Layer> outgoing_;
};

TEST_F(TransitionDrawingTest, CrossFadeLaysTheIncomingSceneOverTheOutgoingOne) {
    CrossFadeTransition transition(1.0f, outgoing_, &green_, nullptr);
    const Pixel half = drawnAt(transition, 0.5f);
    // At half time red and green each weigh 0.5, so 255 * 0.5 gives about 128 in both; the alpha
    // is taken from the pixel itself, so only the colour is compared.
    EXPECT_PIXEL_NEAR(half, (Pixel{128, 128, 0, half.alpha}), 3);
    ASSERT_NE(transition.getIncomingLayer(), nullptr);
    EXPECT_EQ(transition.getIncomingLayer()->getBlendMode(),
              graphics::LayerBlendMode::premultiplied);
    EXPECT_EQ(outgoing_->getBlendMode(), graphics::LayerBlendMode::premultiplied);

    // Elapsed reaches the 1-second duration, so only the incoming green remains.
    transition.update(1.0);
    GLTestWindow::clear();
    transition.draw();
    EXPECT_PIXEL_NEAR(readPixel(32, 32), (Pixel{0, 255, 0, readPixel(32, 32).alpha}), 2);
}

TEST_F(TransitionDrawingTest, FadeOutAndFadeInFollowTheClock) {
    FadeOutTransition out(1.0f, outgoing_, nullptr, nullptr);
    const Pixel fading = drawnAt(out, 0.25f);
    // A quarter into the fade-out red keeps 0.75 of its strength: 255 * 0.75 = 191.25.
    EXPECT_PIXEL_NEAR(fading, (Pixel{191, 0, 0, fading.alpha}), 3);

    FadeInTransition in(1.0f, nullptr, &green_, nullptr);
    const Pixel appearing = drawnAt(in, 0.25f);
    // A quarter into the fade-in green has 0.25 over the black clear: 255 * 0.25 = 63.75, near 64.
    EXPECT_PIXEL_NEAR(appearing, (Pixel{0, 64, 0, appearing.alpha}), 3);
}

TEST_F(TransitionDrawingTest, DeactivateReleasesBothLayers) {
    CrossFadeTransition transition(1.0f, outgoing_, &green_, nullptr);
    transition.activate();
    // A weak pointer, so watching for expiry does not keep the layer alive; its expiry shows the
    // transition held the only owning reference.
    const std::weak_ptr<graphics::Layer> incoming = transition.getIncomingLayer();
    transition.deactivate();
    // The fixture's outgoing_ still owns that layer; only the transition's reference is dropped.
    EXPECT_EQ(transition.getOutgoingLayer(), nullptr);
    EXPECT_TRUE(incoming.expired());
    EXPECT_FALSE(transition.isActive());
}

// A transition that notes, inside its screen pass, whether the renderer is in 2-D.
class PassProbe : public Transition {
  public:
    PassProbe() : Transition(1.0f, nullptr, nullptr, nullptr) {}

    void draw() override {
        // The pass lives to the end of draw, so the check below runs inside it.
        ScreenPass pass;
        inPass = graphics::Renderer::instance().isIn2D();
    }

    bool inPass = false;
};

using TransitionPassTest = graphics::GLTest;

TEST_F(TransitionPassTest, ScreenPassHoldsTheRendererInTwoDimensions) {
    PassProbe transition;
    transition.draw();
    EXPECT_TRUE(transition.inPass);
    // After draw returns the pass has ended and the renderer is out of 2-D again.
    EXPECT_FALSE(graphics::Renderer::instance().isIn2D());
}

}  // namespace
}  // namespace vantrel::engine
