#pragma once

#include <string_view>
#include <utility>

#include "fsm/fsm_state.h"
#include "fsm/scene_calls.h"

namespace vantrel::fsm {

// A state that shows one interface scene, embedded in it for the machine's whole life: the
// scene's widgets are built when the state is entered and dropped when it exits. Scene meets the
// contract in scene_calls.h.
template <class Scene>
class UISceneState : public GameState {
  public:
    // The scene is constructed from the remaining arguments (its interface file).
    template <class... SceneArgs>
    explicit UISceneState(std::string_view name, SceneArgs&&... sceneArgs)
        : GameState(name), scene_(std::forward<SceneArgs>(sceneArgs)...) {
        scene_.setOwner(this);
    }

    void enter() override {
        scene_.activate();
        GameState::enter();
    }
    void exit() override {
        scene_.deactivate();
        GameState::exit();
    }
    // Runs covered too: states beneath a menu keep their animations going.
    void update() override { stepScene(scene_); }
    bool handleEvent(input::InputEvent* event) override { return offerEvent(scene_, event); }
    void draw() override { scene_.draw(); }

    Scene& scene() { return scene_; }

  private:
    Scene scene_;
};

}  // namespace vantrel::fsm
