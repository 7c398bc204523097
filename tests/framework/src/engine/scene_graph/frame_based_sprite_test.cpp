/*
 * Tests FrameBasedSprite and CompositeSprite by drawing into a GL test window and reading pixels
 * back. Clips from the test animation files are played and stepped with update, and the expected
 * pixels follow from frame size, anchor and position. Other cases cover defaults, bounding boxes,
 * mirroring, the visible flag, clips that end, copies, composite parts and their deletion with a
 * tree, and clips loaded on a separate GL thread and then drawn on the main one. Each fixture
 * loads the files in SetUp before switching to the upward view.
 */
#include "engine/scene_graph/frame_based_sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/class_invocation.h"
#include "engine/runtime/graphics_invocation_thread.h"
#include "engine/scene_graph/composite_sprite.h"
#include "engine/scene_graph/sprite.h"
#include "framework/src/animations/animation_files.h"
#include "platform/linux/opengl_view.h"
#include "upward_view.h"

namespace vantrel::engine {
namespace {

using test::colourAt;
using test::kArea;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;

// Frames of the test clips are 16 x 16 drawn units; "walk" pivots its first frame on its
// centre and its second 4 units above its bottom edge.
class FrameBasedSpriteTest : public test::AnimationFilesTest {
  protected:
    void SetUp() override {
        AnimationFilesTest::SetUp();
        // A failed base setup leaves nothing to load, so the remaining steps are skipped.
        if (HasFatalFailure()) {
            return;
        }
        load();
        test::useUpwardView();
    }

    // The position is set after play, so the sprite starts on frame 0 with its anchor at (x, y).
    static std::unique_ptr<FrameBasedSprite> playing(const char* clip, float x = 32.0f,
                                                     float y = 32.0f) {
        auto sprite = std::make_unique<FrameBasedSprite>();
        sprite->getAnimation().play(clip);
        sprite->setPosition(x, y);
        return sprite;
    }
};

TEST_F(FrameBasedSpriteTest, StartsStoppedOpaqueWhiteWithoutAnchor) {
    FrameBasedSprite sprite;
    EXPECT_EQ(sprite.getColor(), 0xFFFFFFFFu);
    EXPECT_EQ(sprite.getAnimation().clip, nullptr);
    EXPECT_EQ(sprite.getAnimation().scaleX, 1.0f);
    // With no clip there is no frame to measure, so the box is empty.
    const math::Rect box = sprite.getBoundingBox(1.0f);
    EXPECT_EQ(box.width, 0.0f);
    EXPECT_EQ(sprite.getAnchorX(), 0.0f);
}

TEST_F(FrameBasedSpriteTest, DrawsTheCurrentFramePivotingOnItsAnchor) {
    auto sprite = playing("walk");
    sprite->draw(kArea);
    EXPECT_EQ(sprite->getAnchorX(), 8.0f);
    EXPECT_EQ(sprite->getAnchorY(), 8.0f);
    // The first frame is centred on (32, 32) and covers 24..40 on each axis; 22 is outside it.
    EXPECT_PIXEL_NEAR(colourAt(25, 39), kRed, 2);
    EXPECT_PIXEL_NEAR(colourAt(39, 25), kRed, 2);
    EXPECT_PIXEL_NEAR(colourAt(22, 32), kBlack, 0);

    // The second frame hangs from a pivot 4 units above its bottom: y 28..44.
    sprite->update(0.1);
    graphics::GLTestWindow::clear();
    sprite->draw(kArea);
    EXPECT_EQ(sprite->getAnchorY(), 4.0f);
    EXPECT_PIXEL_NEAR(colourAt(32, 42), kGreen, 2);
    EXPECT_PIXEL_NEAR(colourAt(32, 26), kBlack, 0);
}

TEST_F(FrameBasedSpriteTest, BoundingBoxFollowsTheFrame) {
    auto sprite = playing("walk");
    // After 0.1 s the sprite is on the second frame, whose anchor x is again 8.
    sprite->update(0.1);
    const math::Rect box = sprite->getBoundingBox(2.0f);
    EXPECT_EQ(sprite->getAnchorX(), 8.0f);
    EXPECT_EQ(box.x, -24.0f);
    EXPECT_EQ(box.y, 20.0f);
    // The 16-unit frame at scale 2.
    EXPECT_EQ(box.width, 32.0f);
    EXPECT_EQ(box.height, 32.0f);
}

TEST_F(FrameBasedSpriteTest, MirroredPlayAndOwnFrameTextures) {
    auto wide = playing("wide");
    wide->getAnimation().playMirrored("wide");
    wide->draw(kArea);
    // The image is red then green from left to right; mirrored, green comes first.
    EXPECT_PIXEL_NEAR(colourAt(20, 32), kGreen, 2);
    EXPECT_PIXEL_NEAR(colourAt(44, 32), kRed, 2);

    graphics::GLTestWindow::clear();
    playing("tinted")->draw(kArea);
    EXPECT_PIXEL_NEAR(colourAt(32, 32), kBlue, 2);
}

TEST_F(FrameBasedSpriteTest, VisibleFlagHidesOnlyTheSpritesOwnFrame) {
    auto sprite = playing("walk", 16.0f, 32.0f);
    auto* child = sprite->addChild(playing("tinted", 32.0f, 0.0f));
    sprite->setVisible(false);
    // Hiding skips only the sprite's own frame: it still reports visible, and its child is drawn.
    EXPECT_TRUE(sprite->isVisible(kArea));
    sprite->draw(kArea);
    EXPECT_PIXEL_NEAR(colourAt(16, 32), kBlack, 0);
    // The child's pivot is (32, 0) from the parent's pivot, which sits at (16, 32) - (8, 8).
    EXPECT_PIXEL_NEAR(colourAt(40, 24), kBlue, 2);
    EXPECT_EQ(child->getParent(), sprite.get());
}

TEST_F(FrameBasedSpriteTest, ClipThatEndsWithoutLoopingStopsAndDrawsNothing) {
    auto sprite = playing("walk");
    sprite->update(0.1);
    // Two steps of 0.1 s still leave a frame showing. The third runs past the end of the
    // non-looping clip, which clears the clip and the anchor.
    sprite->update(0.1);
    sprite->draw(kArea);
    EXPECT_PIXEL_NEAR(colourAt(32, 32), kRed, 2);

    sprite->update(0.1);
    graphics::GLTestWindow::clear();
    sprite->draw(kArea);
    EXPECT_EQ(sprite->getAnimation().clip, nullptr);
    EXPECT_EQ(sprite->getAnchorX(), 0.0f);
    EXPECT_PIXEL_NEAR(colourAt(32, 32), kBlack, 0);
}

TEST_F(FrameBasedSpriteTest, CopyKeepsTheClipPlaybackAndColour) {
    auto prototype = playing("walk");
    prototype->update(0.1);
    prototype->setColor(0x00FF00FFu);
    const FrameBasedSprite copy(*prototype);
    EXPECT_EQ(copy.getAnimation().clip, prototype->getAnimation().clip);
    // The copy is on the same frame as the prototype after its one step.
    EXPECT_EQ(copy.getAnimation().index, 1u);
    EXPECT_EQ(copy.getColor(), 0x00FF00FFu);
}

TEST_F(FrameBasedSpriteTest, CompositeDrawsAndStepsItsPartsInUse) {
    const CompositeSpriteDescription twoParts{2};
    auto composite = std::make_unique<CompositeSprite>(twoParts);
    composite->setPosition(16.0f, 32.0f);
    composite->getPart(0).getAnimation().play("walk");
    composite->getPart(1).getAnimation().play("tinted");
    composite->getPart(1).setPosition(32.0f, 0.0f);
    // The two parts count as the composite's children.
    EXPECT_EQ(composite->getChildCount(), 2u);
    EXPECT_TRUE(composite->isVisible(kArea));

    composite->draw(kArea);
    EXPECT_PIXEL_NEAR(colourAt(16, 32), kRed, 2);
    // Part 1 sits at (32, 0) inside a composite at (16, 32), so it is drawn around (48, 32).
    EXPECT_PIXEL_NEAR(colourAt(48, 32), kBlue, 2);

    composite->update(0.1);
    EXPECT_EQ(composite->getPart(0).getAnimation().index, 1u);
    // After the same 0.1 s only walk has moved on; one more step ends tinted.
    EXPECT_EQ(composite->getPart(1).getAnimation().index, 0u);
    composite->update(0.1);
    EXPECT_EQ(composite->getPart(1).getAnimation().clip, nullptr);

    // Hung in a tree and deleted with it: the embedded parts leave before the node's children
    // are deleted.
    Node root;
    root.addChild(std::move(composite));
    root.addChild(std::make_unique<Sprite>(1.0f, 1.0f, 1.0f, 1.0f, nullptr));
    // The check is that this runs without a crash: the composite's embedded parts are deleted
    // together with a plain sprite.
    root.deleteChildren();
}

TEST_F(FrameBasedSpriteTest, CompositeWithoutPartsIsNotVisible) {
    const CompositeSpriteDescription none{0};
    CompositeSprite composite(none);
    composite.addChild(playing("tinted"));
    // With no parts, the composite reports not visible and draws nothing, not even a child added
    // to it.
    EXPECT_FALSE(composite.isVisible(kArea));
    composite.draw(kArea);
    EXPECT_PIXEL_NEAR(colourAt(32, 32), kBlack, 0);
}

// The level's clips are loaded by the loading page's job, on a thread of its own with the
// shared context current, while the engine thread goes on looking clips up.
class LoadingThreadClipTest : public test::AnimationFilesTest {
  public:
    // The loading job.
    void loadOnThisThread() { load(); }

  protected:
    void SetUp() override {
        AnimationFilesTest::SetUp();
        if (!HasFatalFailure()) {
            test::useUpwardView();
        }
    }
};

TEST_F(LoadingThreadClipTest, ClipsLoadedThereAreFoundAndDrawnOnTheEngineThread) {
    platform::OpenGLView& view = platform::OpenGLView::instance();
    // Attaches the window's shared context alongside the main one before the loader starts; it is
    // detached again after join.
    view.attach(view.mainContext(), window_->sharedContext());
    GraphicsInvocationThread loader(
        makeClassInvocation(this, &LoadingThreadClipTest::loadOnThisThread));
    loader.start();
    // Looks clips up on this thread for as long as the loader runs, so the library is read while
    // it is being filled.
    while (loader.isRunning()) {
        animation::FrameAnimationLibrary::instance().findClip("walk");
    }
    loader.join();
    view.attach(view.mainContext(), nullptr);

    FrameBasedSprite sprite;
    sprite.getAnimation().play("walk");
    sprite.setPosition(32.0f, 32.0f);
    sprite.draw(kArea);
    // Textures made on the loader's thread draw here just like those loaded in the other fixture.
    EXPECT_PIXEL_NEAR(colourAt(25, 39), kRed, 2);
    EXPECT_PIXEL_NEAR(colourAt(39, 25), kRed, 2);
}

TEST(CompositeSpriteDeathTest, AtMostEightParts) {
    const CompositeSpriteDescription nine{9};
    // Nine parts exceed the limit the assertion checks, so construction aborts.
    EXPECT_DEATH(CompositeSprite{nine}, "Assertion failed: description.partCount <= kMaxParts");
}

}  // namespace
}  // namespace vantrel::engine
