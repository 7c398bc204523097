#pragma once

#include "elements/game_object.h"
#include "elements/object_obstacle.h"

// An obstacle that gravity moves: when bound, its body becomes dynamic where the node is,
// upright, and every fixture takes the obstacle's density and the user data that its creator
// (a generator) gave.
class FallingObstacle : public ObjectObstacle {
  public:
    void bindBody(b2Body* body) override;

    void setFixtureUserData(void* userData) { fixtureUserData_ = userData; }

  protected:
    FallingObstacle(const ObjectObstacle& prototype, GameObjectKind kind, float density);

  private:
    float density_;
    void* fixtureUserData_ = nullptr;
};
