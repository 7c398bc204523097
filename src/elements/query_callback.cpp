/*
 * Tests whether a body being placed overlaps solid fixtures already in the world. Box2D calls
 * ReportFixture for each fixture whose box meets the query box. The callback skips particles, the
 * object's own bodies, bodies with user data and sensors. It then checks each solid fixture of the
 * queried body against the reported fixture with Box2D's contact routines, and ends the query with
 * hit_ set at the first real touch.
 */
#include "elements/query_callback.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "elements/object_obstacle.h"

namespace {

// Whether the two fixtures' shapes touch under their bodies' transforms; pairs of other shape
// kinds never do.
bool touch(const b2Fixture& a, const b2Fixture& b) {
    const b2Transform& xfA = a.GetBody()->GetTransform();
    const b2Transform& xfB = b.GetBody()->GetTransform();
    b2Manifold manifold;
    const b2Shape* shapeA = a.GetShape();
    const b2Shape* shapeB = b.GetShape();
    using Type = b2Shape::Type;
    if (shapeA->GetType() == Type::e_polygon && shapeB->GetType() == Type::e_polygon) {
        b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(shapeA), xfA,
                          static_cast<const b2PolygonShape*>(shapeB), xfB);
    } else if (shapeA->GetType() == Type::e_circle && shapeB->GetType() == Type::e_circle) {
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shapeA), xfA,
                         static_cast<const b2CircleShape*>(shapeB), xfB);
    } else if (shapeA->GetType() == Type::e_polygon && shapeB->GetType() == Type::e_circle) {
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shapeA), xfA,
                                  static_cast<const b2CircleShape*>(shapeB), xfB);
    } else if (shapeA->GetType() == Type::e_circle && shapeB->GetType() == Type::e_polygon) {
        // There is no circle-and-polygon routine, so the pair goes in swapped; only whether
        // contact points exist matters, not their order.
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shapeB), xfB,
                                  static_cast<const b2CircleShape*>(shapeA), xfA);
    }
    return manifold.pointCount > 0;
}

}  // namespace

bool QueryCallback::ReportFixture(b2Fixture* fixture) {
    const b2Body* other = fixture->GetBody();
    if (other->GetType() == b2_sphBody || object_.hasBody(other) ||
        other->GetUserData() != nullptr || fixture->IsSensor()) {
        // Returning true tells Box2D to go on with the query, so skipped fixtures never end it.
        return true;
    }
    // Only the queried body's fixtures are tested, not those of the object's other bodies.
    for (const b2Fixture* own = body_.GetFixtureList(); own != nullptr; own = own->GetNext()) {
        if (!own->IsSensor() && touch(*own, *fixture)) {
            hit_ = true;
            // False ends the query at once, since one touch settles the answer.
            return false;
        }
    }
    return true;
}
