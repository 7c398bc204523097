#include "engine/runtime/graphics_invocation_thread.h"

#include <utility>

#include <GL/glew.h>

#include "platform/linux/opengl_view.h"

namespace vantrel::engine {

GraphicsInvocationThread::GraphicsInvocationThread(std::shared_ptr<Invocation> invocation)
    : InvocationThread(std::move(invocation)) {}

GraphicsInvocationThread::~GraphicsInvocationThread() {
    awaitEnd();
}

// The platform layer made both contexts before the engine started, so the shared one is there
// to bind; the renderer is not touched from this thread.
void GraphicsInvocationThread::run() {
    platform::OpenGLView& view = platform::OpenGLView::instance();
    view.makeCurrent(view.sharedContext());
    runInvocation();
    // The engine thread draws what the job made as soon as it reads the thread ended, on its
    // own context: every upload must be complete by then, not merely queued or flushed.
    glFinish();
    view.releaseContext();
}

}  // namespace vantrel::engine
