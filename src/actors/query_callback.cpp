/*
 * Decides, for one fixture that the world's broad phase reports, whether it counts as a hit
 * against the apparatus body. It filters out particles, the apparatus's own layers, bodies with a
 * record and sensors. It then runs Box2D's narrow-phase collide functions between that fixture's
 * shape and each solid shape of the body. A contact manifold with at least one point counts as a
 * touch.
 */
#include "actors/query_callback.h"

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Collision/b2Collision.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "elements/alembic.h"

namespace {

// Whether two shapes under their transforms touch; kinds other than circles and polygons
// never do.
bool touch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    // Each collide function fills this manifold itself, and only its point count is read
    // afterwards.
    b2Manifold manifold;
    const auto polygon = [](const b2Shape& shape) {
        return static_cast<const b2PolygonShape*>(&shape);
    };
    const auto circle = [](const b2Shape& shape) {
        return static_cast<const b2CircleShape*>(&shape);
    };
    const b2Shape::Type typeA = a.GetType();
    const b2Shape::Type typeB = b.GetType();
    if (typeA == b2Shape::e_polygon && typeB == b2Shape::e_polygon) {
        b2CollidePolygons(&manifold, polygon(a), xfA, polygon(b), xfB);
    } else if (typeA == b2Shape::e_circle && typeB == b2Shape::e_circle) {
        b2CollideCircles(&manifold, circle(a), xfA, circle(b), xfB);
    } else if (typeA == b2Shape::e_polygon && typeB == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&manifold, polygon(a), xfA, circle(b), xfB);
    } else if (typeA == b2Shape::e_circle && typeB == b2Shape::e_polygon) {
        // b2CollidePolygonAndCircle takes the polygon first, so for a circle against a polygon the
        // shapes and their transforms are passed swapped.
        b2CollidePolygonAndCircle(&manifold, polygon(b), xfB, circle(a), xfA);
    } else {
        return false;
    }
    return manifold.pointCount > 0;
}

}  // namespace

bool QueryCallback::ReportFixture(b2Fixture* fixture) {
    const b2Body* other = fixture->GetBody();
    // Returning true skips this fixture and lets the broad phase report the next one.
    if (other->GetType() == b2_sphBody || alembic_.ownsBody(other) ||
        other->GetUserData() != nullptr || fixture->IsSensor()) {
        return true;
    }
    // Only the body's non-sensor fixtures are compared. On the first touch, returning false makes
    // the world stop the query, so hit_ stays true.
    for (const b2Fixture* own = body_.GetFixtureList(); own != nullptr; own = own->GetNext()) {
        if (!own->IsSensor() && touch(*own->GetShape(), body_.GetTransform(), *fixture->GetShape(),
                                      other->GetTransform())) {
            hit_ = true;
            return false;
        }
    }
    return true;
}
