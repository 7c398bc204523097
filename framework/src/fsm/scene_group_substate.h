#pragma once

#include <string_view>
#include <utility>

#include "fsm/fsm_state.h"
#include "fsm/scene_calls.h"
#include "fsm/scene_group.h"

namespace vantrel::fsm {

// A member of a SceneGroup: it works on the group's scene while it is active.
template <class Scene>
class SceneGroupSubstate : public GameState {
  public:
    SceneGroupSubstate(std::string_view name, SceneGroup<Scene>& owner)
        : GameState(name), owner_(owner) {}

    void enter() override {
        scene_ = owner_.scene();
        GameState::enter();
    }
    void exit() override {
        scene_ = nullptr;
        GameState::exit();
    }

    SceneGroup<Scene>& owner() const { return owner_; }
    // The group's scene while active, else null.
    Scene* scene() const { return scene_; }

  private:
    SceneGroup<Scene>& owner_;
    Scene* scene_ = nullptr;
};

// A member of a SceneGroup that lays an interface scene of its own over the group's scene and
// runs only while on top. With runsScene 1 the group's scene goes on beneath the interface; with
// 0 it stands still (a pause menu). The group's scene is drawn by the state beneath.
template <class Scene, class UI, int runsScene>
class SceneGroupUISubscene : public SceneGroupSubstate<Scene> {
  public:
    // The interface scene is constructed from the remaining arguments.
    template <class... UIArgs>
    SceneGroupUISubscene(std::string_view name, SceneGroup<Scene>& owner, UIArgs&&... uiArgs)
        : SceneGroupSubstate<Scene>(name, owner), ui_(std::forward<UIArgs>(uiArgs)...) {}

    void enter() override {
        SceneGroupSubstate<Scene>::enter();
        ui_.activate();
    }
    void exit() override {
        ui_.deactivate();
        SceneGroupSubstate<Scene>::exit();
    }
    void update() override {
        if (!this->isOnTop()) {
            return;
        }
        if constexpr (runsScene != 0) {
            stepScene(*this->scene());
        }
        stepScene(ui_);
    }
    bool handleEvent(input::InputEvent* event) override { return offerEvent(ui_, event); }
    void draw() override { ui_.draw(); }

    UI& ui() { return ui_; }

  private:
    UI ui_;
};

}  // namespace vantrel::fsm
