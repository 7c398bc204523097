#pragma once

#include <functional>
#include <memory>

#include "engine/scene_graph/scene.h"

namespace vantrel::engine {

// A scene that fades between two render layers over a duration: the outgoing one handed in,
// and an incoming one into which the scene to reveal is drawn once when the transition
// starts. Once the time is up it asks the state machine to pop its state. The concrete fades
// supply the drawing.
class Transition : public Scene {
  public:
    // requestPop posts the state machine's pop request; outgoing and sceneToReveal may be
    // null. The scene to reveal is not owned.
    Transition(float duration, std::shared_ptr<graphics::Layer> outgoing, Scene* sceneToReveal,
               std::function<void()> requestPop);
    ~Transition() override;

    // Restarts the clock, composites both layers premultiplied, and draws the scene to reveal
    // into a new incoming layer.
    void activate() override;
    // Releases both layers.
    void deactivate() override;
    // The first step is at most one display frame long, so a slow first frame does not skip
    // the start; once the time is up the pop request is posted.
    void update(double dt) override;
    Point screenToWorld(const Point& screen) const override;
    Point worldToScreen(const Point& world) const override;
    void handleInputEvent(input::InputEvent* event) override;

    float getElapsed() const { return elapsed_; }
    float getDuration() const { return duration_; }
    const std::shared_ptr<graphics::Layer>& getOutgoingLayer() const { return outgoing_; }
    const std::shared_ptr<graphics::Layer>& getIncomingLayer() const { return incoming_; }

  protected:
    // The renderer's 2-D pass over the logical screen, for as long as it lives.
    class ScreenPass {
      public:
        ScreenPass();
        ScreenPass(const ScreenPass&) = delete;
        ScreenPass& operator=(const ScreenPass&) = delete;
        ~ScreenPass();
    };

    // elapsed / duration.
    float progress() const;
    // Composites a layer, when there is one, at an opacity; inside a screen pass.
    static void composite(graphics::Layer* layer, float opacity);

    std::shared_ptr<graphics::Layer> outgoing_;
    std::shared_ptr<graphics::Layer> incoming_;

  private:
    float elapsed_ = 0.0f;
    const float duration_;
    Scene* const sceneToReveal_;
    std::function<void()> requestPop_;
};

}  // namespace vantrel::engine
