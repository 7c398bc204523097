/*
 * Checks that a job run by GraphicsInvocationThread finds the shared OpenGL context current on its
 * own thread, with GL_TEXTURE_2D enabled. The calling thread keeps the main context current
 * throughout. The view is given both contexts before the thread starts, and the shared one is
 * taken away again at the end.
 */
#include "engine/runtime/graphics_invocation_thread.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "engine/runtime/class_invocation.h"
#include "framework/src/graphics/gl_test_context.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::engine {
namespace {

// What the job saw of its thread's OpenGL state.
struct ContextProbe {
    GLFWwindow* current = nullptr;
    bool texturing = false;
    // Runs on the job's thread and records the context and texturing state it finds there.
    void look() {
        current = glfwGetCurrentContext();
        texturing = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    }
};

using LoaderContextTest = graphics::GLTest;

TEST_F(LoaderContextTest, JobRunsWithTheSharedContextAndTexturingOn) {
    platform::OpenGLView& view = platform::OpenGLView::instance();
    GLFWwindow* mainContext = view.mainContext();
    GLFWwindow* shared = window_->sharedContext();
    ASSERT_NE(shared, nullptr);
    view.attach(mainContext, shared);

    ContextProbe probe;
    GraphicsInvocationThread thread(makeClassInvocation(&probe, &ContextProbe::look));
    thread.start();
    // Joining before the checks makes sure the probe has written its fields.
    thread.join();

    EXPECT_EQ(probe.current, shared);
    EXPECT_TRUE(probe.texturing);
    EXPECT_EQ(glfwGetCurrentContext(), mainContext) << "the engine thread's context stays";
    // Takes the shared context away from the view so that later tests find it as it was before.
    view.attach(mainContext, nullptr);
}

}  // namespace
}  // namespace vantrel::engine
