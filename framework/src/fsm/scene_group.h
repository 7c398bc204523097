#pragma once

#include <memory>
#include <utility>

#include "fsm/fsm_group.h"
#include "logging/assertion.h"

namespace vantrel::fsm {

// A group whose states share one scene, which the group owns from the moment the game hands it
// over until the group exits. Scene meets the contract in scene_calls.h.
template <class Scene>
class SceneGroup : public GameGroup {
  public:
    using GameGroup::GameGroup;

    // Before the group is entered.
    void setScene(std::unique_ptr<Scene> scene) { scene_ = std::move(scene); }
    Scene* scene() const { return scene_.get(); }

    // The initial state is entered before the scene is activated.
    void enter() override {
        Scene* scene = scene_.get();
        VANTREL_ASSERT(scene);
        GameGroup::enter();
        scene->activate();
        scene->setOwner(this);
    }

    // Every state exits, then the scene is deactivated and destroyed.
    void exit() override {
        GameGroup::exit();
        if (scene_ != nullptr) {
            scene_->deactivate();
            scene_->setOwner(nullptr);
            scene_.reset();
        }
    }

  private:
    std::unique_ptr<Scene> scene_;
};

}  // namespace vantrel::fsm
