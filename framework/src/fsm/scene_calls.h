#pragma once

#include "engine/runtime/engine.h"

namespace vantrel::input {
struct InputEvent;
}

namespace vantrel::fsm {

// What the states that own or show a scene ask of it (engine::Scene provides all but the last
// of these; an interface scene adds it):
//   activate(), deactivate(), draw(), update(double dt), handleInputEvent(input::InputEvent*),
//   updateAnimations(double dt), runUpdateCallbacks(double dt),
//   consumesEvent(const input::InputEvent*, capturedWidget) -> bool,
//   setOwner(FSMState*) for the state or group that holds it (null when none does),
//   getCapturedWidget(), the widget its last press hit.

// One frame of the scene with the engine's frame delta: its animations, its per-frame callbacks,
// then its own update.
template <class Scene>
void stepScene(Scene& scene) {
    const double dt = engine::Engine::instance().frameDelta();
    scene.updateAnimations(dt);
    scene.runUpdateCallbacks(dt);
    scene.update(dt);
}

// Hands the event to the scene; true when the scene consumes it, so that the states beneath do
// not see it.
template <class Scene>
bool offerEvent(Scene& scene, input::InputEvent* event) {
    scene.handleInputEvent(event);
    return scene.consumesEvent(event, scene.getCapturedWidget());
}

}  // namespace vantrel::fsm
