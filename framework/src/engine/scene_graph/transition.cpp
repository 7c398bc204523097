/*
 * Drives a timed fade between two premultiplied layers. activate resets the clock and draws the
 * scene to reveal once into a fresh incoming layer. update advances the clock and posts the pop
 * request when time runs out. deactivate drops both layers. Subclasses read progress() and draw
 * inside a ScreenPass with composite().
 */
#include "engine/scene_graph/transition.h"

#include <algorithm>

#include "engine/scene_graph/layer.h"
#include "graphics/renderer.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::engine {

namespace {

// One display frame at 60 Hz, in single precision.
constexpr float kFirstStepLimit = 1.0f / 60.0f;

}  // namespace

Transition::Transition(float duration, std::shared_ptr<graphics::Layer> outgoing,
                       Scene* sceneToReveal, std::function<void()> requestPop)
    : outgoing_(std::move(outgoing)),
      duration_(duration),
      sceneToReveal_(sceneToReveal),
      requestPop_(std::move(requestPop)) {}

Transition::~Transition() = default;

void Transition::activate() {
    // The base activation runs first, then the clock restarts at zero on each activation.
    Scene::activate();
    elapsed_ = 0.0f;
    if (outgoing_) {
        outgoing_->setBlendMode(graphics::LayerBlendMode::premultiplied);
    }
    if (sceneToReveal_ != nullptr) {
        incoming_ = std::make_shared<graphics::Layer>();
        // activate is the only place the scene to reveal is drawn; after that, frames can only
        // composite this layer.
        renderWithLayer(*incoming_, *sceneToReveal_);
        incoming_->setBlendMode(graphics::LayerBlendMode::premultiplied);
    }
}

void Transition::deactivate() {
    outgoing_.reset();
    incoming_.reset();
    Scene::deactivate();
}

void Transition::update(double dt) {
    // Elapsed time is clamped at the duration, so from then on every update posts the pop request
    // again.
    if (elapsed_ < duration_) {
        float step = static_cast<float>(dt);
        if (elapsed_ == 0.0f) {
            // A first frame of 0.5 s becomes a step of about 0.0167 s, so the fade starts near its
            // beginning.
            step = std::min(step, kFirstStepLimit);
        }
        elapsed_ = std::min(elapsed_ + step, duration_);
    }
    if (elapsed_ >= duration_ && requestPop_) {
        requestPop_();
    }
}

Point Transition::screenToWorld(const Point& screen) const {
    // A transition works directly in screen coordinates, so both conversions are the identity.
    return screen;
}

Point Transition::worldToScreen(const Point& world) const {
    return world;
}

// Input is swallowed for as long as the fade runs.
void Transition::handleInputEvent(input::InputEvent*) {}

float Transition::progress() const {
    return elapsed_ / duration_;
}

Transition::ScreenPass::ScreenPass() {
    // The pass begins on construction and ends in the destructor, so it brackets exactly the
    // enclosing scope.
    platform::OpenGLView::instance().begin2D(graphics::Renderer::instance());
}

Transition::ScreenPass::~ScreenPass() {
    platform::OpenGLView::instance().end2D(graphics::Renderer::instance());
}

void Transition::composite(graphics::Layer* layer, float opacity) {
    if (layer != nullptr) {
        // The opacity is set before the draw that uses it.
        layer->setCompositeOpacity(opacity);
        layer->drawComposite();
    }
}

}  // namespace vantrel::engine
