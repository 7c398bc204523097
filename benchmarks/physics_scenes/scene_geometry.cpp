/*
 * Builds the Box2D bodies the benchmark scenes are made of. Every static piece, the enclosure's
 * sides, its drain sensor and the ground, is one AddBox call; BuildPyramid stacks AddDynamicBox
 * squares on AddGround. No state is kept between calls.
 */
#include "physics_scenes/scene_geometry.h"

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "Box2D/Dynamics/b2World.h"

b2Fixture* AddBox(b2World& world, const b2Vec2& center, float32 hx, float32 hy, float32 angle,
                  bool sensor) {
    // The body stays at the world origin; the shape's own centre and angle place the box.
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, center, angle);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = sensor;
    return body->CreateFixture(&fixture);
}

b2Fixture* AddEnclosure(b2World& world) {
    const float32 w = k_levelWidth;
    const float32 h = k_levelHeight;
    AddBox(world, b2Vec2(0.5f * w, -0.05f), 0.5f * w + 0.1f, 0.05f);     // floor
    AddBox(world, b2Vec2(0.5f * w, h + 0.05f), 0.5f * w + 0.1f, 0.05f);  // ceiling
    AddBox(world, b2Vec2(-0.05f, 0.5f * h), 0.05f, 0.5f * h + 0.1f);     // walls
    AddBox(world, b2Vec2(w + 0.05f, 0.5f * h), 0.05f, 0.5f * h + 0.1f);
    // Spans y from -0.8 to -0.2, under the floor's bottom at -0.1, and reaches past both walls.
    return AddBox(world, b2Vec2(0.5f * w, -0.5f), 0.5f * w + 0.5f, 0.3f, 0.0f, true);
}

void AddGround(b2World& world) {
    AddBox(world, b2Vec2(0.0f, -1.0f), 40.0f, 1.0f);
}

b2Body* AddDynamicBox(b2World& world, const b2Vec2& center, float32 halfSize) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = center;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(halfSize, halfSize);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.6f;
    body->CreateFixture(&fixture);
    return body;
}

std::vector<b2Body*> BuildPyramid(b2World& world, int rows, float32 size) {
    AddGround(world);
    std::vector<b2Body*> boxes;
    for (int row = 0; row < rows; ++row) {
        const int count = rows - row;
        for (int i = 0; i < count; ++i) {
            // Centres each row on x = 0: three boxes of size 1 sit at -1, 0 and 1.
            const float32 x =
                (static_cast<float32>(i) - 0.5f * static_cast<float32>(count - 1)) * size;
            // Each row rests k_restGap above the one below, and row 0 that far above the ground's
            // top at 0.
            const float32 y =
                0.5f * size + k_restGap + static_cast<float32>(row) * (size + k_restGap);
            boxes.push_back(AddDynamicBox(world, b2Vec2(x, y), 0.5f * size));
        }
    }
    return boxes;
}
