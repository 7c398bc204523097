#include "engine/runtime/graphics_invocation_thread.h"

#include <utility>

#include "platform/linux/opengl_view.h"

namespace vantrel::engine {

GraphicsInvocationThread::GraphicsInvocationThread(std::shared_ptr<Invocation> invocation)
    : InvocationThread(std::move(invocation)) {}

// The platform layer made both contexts before the engine started, so the shared one is there
// to bind; the renderer is not touched from this thread.
void GraphicsInvocationThread::run() {
    platform::OpenGLView& view = platform::OpenGLView::instance();
    view.makeCurrent(view.sharedContext());
    runInvocation();
    view.releaseContext();
}

}  // namespace vantrel::engine
