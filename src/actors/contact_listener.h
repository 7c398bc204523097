#pragma once

#include "Box2D/Dynamics/b2WorldCallbacks.h"

class LevelScene;

// Routes the contacts of a level's world by the records their fixtures carry: particles that
// reach a target are counted by it, particles that reach a drain are lost (and counted against
// the waste allowance when they are of the watched kind); both go into the level's removal
// set, to be destroyed after the step. Runs inside the step, so it never creates or destroys a
// body.
class ContactListener : public b2ContactListener {
  public:
    explicit ContactListener(LevelScene& scene) : scene_(scene) {}

    void BeginContact(b2Contact* contact) override;

  private:
    LevelScene& scene_;
};
