#pragma once

#include "Box2D/Dynamics/b2WorldCallbacks.h"

class LevelScene;

// Routes the contacts of a level's world by the records their fixtures carry: buttons are
// pressed; particles that touch an apparatus input are offered to it, and those that touch an
// attractor are pulled while the apparatus would take them; particles that reach a target are
// counted by it, particles that reach a drain are lost (and counted against the waste allowance
// when they are of the watched kind); consumed particles go into the level's removal set, to be
// destroyed after the step. An object a generator released that reaches a drain is lost to it.
// Runs inside the step, so it never creates or destroys a body.
class ContactListener : public b2ContactListener {
  public:
    explicit ContactListener(LevelScene& scene) : scene_(scene) {}

    void BeginContact(b2Contact* contact) override;
    // A particle leaving an attractor is let go; one leaving a blower's stream is no longer
    // pushed.
    void EndContact(b2Contact* contact) override;

  private:
    LevelScene& scene_;
};
