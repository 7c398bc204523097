/*
 * Tests that a UIRoot added under a scene node draws its children in the renderer's 2-D pass,
 * leaves that pass afterwards, and restores the depths of the projection and model-view matrix
 * stacks. PassProbe records the renderer's pass each time it draws, and stackDepth reads a stack's
 * depth with glGetIntegerv.
 */
#include "ui/ui_root.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "graphics/renderer.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

// Notes whether the renderer was in its 2-D pass when it was drawn.
class PassProbe final : public engine::Node {
  public:
    explicit PassProbe(std::vector<bool>& in2D) : in2D_(in2D) {}
    void drawSelf() override { in2D_.push_back(graphics::Renderer::instance().isIn2D()); }

  private:
    std::vector<bool>& in2D_;
};

GLint stackDepth(GLenum which) {
    GLint depth = 0;
    glGetIntegerv(which, &depth);
    return depth;
}

using UIRootTest = test::UIDrawTest;

TEST_F(UIRootTest, DrawsItsTreeInTheTwoDimensionalPassAndLeavesBothStacksAsTheyWere) {
    engine::Node sceneRoot;
    UIRoot& root = *sceneRoot.addChild(std::make_unique<UIRoot>(nullptr));
    EXPECT_EQ(root.getZ(), std::numeric_limits<float>::max());
    // Depths taken before drawing; the draws below must leave them unchanged, with and without
    // children.
    const GLint projection = stackDepth(GL_PROJECTION_STACK_DEPTH);
    const GLint modelView = stackDepth(GL_MODELVIEW_STACK_DEPTH);
    sceneRoot.draw({0.0f, 0.0f, 64.0f, 64.0f});
    EXPECT_EQ(stackDepth(GL_PROJECTION_STACK_DEPTH), projection) << "without children too";
    EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), modelView);
    EXPECT_EQ(root.hitTest({1.0f, 1.0f}, 0.0f), nullptr);

    std::vector<bool> in2D;
    root.addChild(std::make_unique<PassProbe>(in2D));
    sceneRoot.draw({0.0f, 0.0f, 64.0f, 64.0f});
    // The probe was drawn exactly once, and that draw happened inside the 2-D pass.
    EXPECT_EQ(in2D, std::vector<bool>{true});
    EXPECT_FALSE(graphics::Renderer::instance().isIn2D());
}

}  // namespace
}  // namespace vantrel::ui
