/*
 * Maps a level scene into level pixels: its bounds, obstacle outlines from every non-dynamic,
 * non-particle fixture that is neither a sensor nor carries user data, and goal points from
 * targets and three kinds of apparatus. contains, crosses and blocked test points and segments
 * against those outlines through the sign of a cross product, which holds for convex outlines such
 * as Box2D polygons and the octagons that stand in for circles.
 */
#include "workbench/level_map.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "elements/fill_button.h"
#include "elements/object_button.h"
#include "elements/object_target.h"
#include "elements/timer.h"
#include "level/level_scene.h"

namespace quillmere::workbench {

namespace {

// Circles become octagons whose corners lie on the circle, so each octagon lies inside its circle.
constexpr int kCircleCorners = 8;

LevelPoint pixels(const b2Vec2& metres) {
    return levelPixels(metres.x, metres.y);
}

LevelPoint pixels(const vantrel::engine::Point& metres) {
    return levelPixels(metres.x, metres.y);
}

// Shapes other than polygons and circles give an empty outline, which mapLevel drops.
Outline outlineOf(const b2Fixture& fixture) {
    const b2Transform& transform = fixture.GetBody()->GetTransform();
    const b2Shape& shape = *fixture.GetShape();
    Outline outline;
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        // Polygon vertices are local to the body; b2Mul places them with the body's transform.
        for (int32 i = 0; i < polygon.m_vertexCount; ++i) {
            outline.push_back(pixels(b2Mul(transform, polygon.m_vertices[i])));
        }
    } else if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const b2Vec2 centre = b2Mul(transform, circle.m_p);
        for (int i = 0; i < kCircleCorners; ++i) {
            // For i = 2, turn = 2π·2/8 = π/2, so that corner is at centre + (0, r) in metres.
            const float turn = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                               static_cast<float>(kCircleCorners);
            outline.push_back(
                pixels(centre + circle.GetRadius() * b2Vec2(std::cos(turn), std::sin(turn))));
        }
    }
    return outline;
}

// Which side of the line through a and b the point lies on: positive on one, negative on the
// other, 0 on the line.
float side(LevelPoint a, LevelPoint b, LevelPoint point) {
    // The cross product of b − a and point − a; for a = (0,0), b = (1,0), point = (0,1) it gives
    // 1·1 − 0·0 = 1.
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
}

bool segmentsMeet(LevelPoint a, LevelPoint b, LevelPoint c, LevelPoint d) {
    // The segments meet when each one's ends lie on opposite sides of the other's line, or on it.
    const float c1 = side(a, b, c);
    const float c2 = side(a, b, d);
    const float c3 = side(c, d, a);
    const float c4 = side(c, d, b);
    return ((c1 <= 0.0f && c2 >= 0.0f) || (c1 >= 0.0f && c2 <= 0.0f)) &&
           ((c3 <= 0.0f && c4 >= 0.0f) || (c3 >= 0.0f && c4 <= 0.0f)) &&
           // Two segments on one line meet only where their spans overlap.
           (c1 != 0.0f || c2 != 0.0f ||
            (std::max(std::min(a.x, b.x), std::min(c.x, d.x)) <=
                 std::min(std::max(a.x, b.x), std::max(c.x, d.x)) &&
             std::max(std::min(a.y, b.y), std::min(c.y, d.y)) <=
                 std::min(std::max(a.y, b.y), std::max(c.y, d.y))));
}

}  // namespace

LevelPoint levelPixels(float x, float y) {
    // y is negated: (2, 3) m becomes (2k, −3k) with k pixels per metre.
    return {x * LevelScene::kLevelPixelsPerMetre, -y * LevelScene::kLevelPixelsPerMetre};
}

LevelMap mapLevel(LevelScene& scene) {
    LevelMap map;
    const vantrel::math::Rect& level = scene.getLevelRect();
    // The rectangle's y is its upper edge; bounds go top-left, top-right, bottom-right,
    // bottom-left.
    const float bottom = level.y - level.height;
    const float right = level.x + level.width;
    map.bounds = {levelPixels(level.x, level.y), levelPixels(right, level.y),
                  levelPixels(right, bottom), levelPixels(level.x, bottom)};
    for (b2Body* body = scene.getWorld().GetBodyList(); body != nullptr; body = body->GetNext()) {
        // Particles, and cubes and balloons, go where they are pushed.
        if (body->GetSphData() != nullptr || body->GetType() == b2_dynamicBody) {
            continue;
        }
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            // A record marks a sensor, a target or a button: nothing that holds particles back.
            if (!fixture->IsSensor() && fixture->GetUserData() == nullptr) {
                // Keeping outlines of two points or more drops the empty ones.
                if (Outline outline = outlineOf(*fixture); outline.size() >= 2) {
                    map.obstacles.push_back(std::move(outline));
                }
            }
        }
    }
    for (const ObjectTarget* target : scene.getTargets()) {
        map.goals.push_back(pixels(target->getSprite()->getWorldPosition()));
    }
    for (const auto& apparatus : scene.getApparatus()) {
        // Only object buttons, fill buttons and timers count as goals among the apparatus.
        if (dynamic_cast<const ObjectButton*>(apparatus.get()) != nullptr ||
            dynamic_cast<const FillButton*>(apparatus.get()) != nullptr ||
            dynamic_cast<const Timer*>(apparatus.get()) != nullptr) {
            map.goals.push_back(pixels(apparatus->getSprite()->getWorldPosition()));
        }
    }
    return map;
}

bool contains(const Outline& outline, LevelPoint point) {
    // A point is inside when no edge puts it on the positive side while another puts it on the
    // negative side, for either winding; points on an edge count as inside, and an empty outline
    // contains every point.
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const float turn = side(outline[i], outline[(i + 1) % outline.size()], point);
        positive = positive || turn > 0.0f;
        negative = negative || turn < 0.0f;
    }
    return !(positive && negative);
}

bool crosses(const Outline& outline, LevelPoint a, LevelPoint b) {
    // An end inside the outline counts as crossing; otherwise any edge the segment meets does.
    if (contains(outline, a) || contains(outline, b)) {
        return true;
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (segmentsMeet(a, b, outline[i], outline[(i + 1) % outline.size()])) {
            return true;
        }
    }
    return false;
}

// True when any outline contains the point; false for an empty list.
bool blocked(const std::vector<Outline>& outlines, LevelPoint point) {
    return std::any_of(outlines.begin(), outlines.end(),
                       [&](const Outline& outline) { return contains(outline, point); });
}

}  // namespace quillmere::workbench
