/*
 * Turns a copied obstacle into a dynamic body with its own density and the fixture user data that
 * its generator set.
 */
#include "elements/falling_obstacle.h"

#include "Box2D/Dynamics/b2Body.h"
#include "engine/scene_graph/node.h"

FallingObstacle::FallingObstacle(const ObjectObstacle& prototype, GameObjectKind kind,
                                 float density)
    : ObjectObstacle(prototype), density_(density) {
    setKind(kind);
}

void FallingObstacle::bindBody(b2Body* body) {
    ObjectObstacle::bindBody(body);
    body->SetType(b2_dynamicBody);
    const vantrel::engine::Point position = getSprite()->getWorldPosition();
    body->SetTransform(b2Vec2(position.x, position.y), 0.0f);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        fixture->SetUserData(fixtureUserData_);
        fixture->SetDensity(density_);
    }
    // Box2D does not recompute mass when a fixture's density changes, so without this call the
    // body would keep its old mass.
    body->ResetMassData();
}
