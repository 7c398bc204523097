#pragma once

#include <atomic>
#include <memory>

namespace vantrel::graphics {
class Texture;
}

namespace vantrel::platform {

// The cursor the engine draws each frame; the system cursor stays hidden for the whole run. The
// position, in logical coordinates, is written on the main thread and read on the engine thread.
struct MouseCursor {
    std::shared_ptr<graphics::Texture> texture;
    std::atomic<float> x{0.0f};
    std::atomic<float> y{0.0f};
};

extern MouseCursor mouseCursor;

}  // namespace vantrel::platform
