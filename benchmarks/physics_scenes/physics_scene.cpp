#include "physics_scenes/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "actors/make_source.h"
#include "actors/source.h"
#include "math/random.h"
#include "physics_scenes/scene_geometry.h"

namespace {

constexpr float32 k_circleBoxHalfWidth = 2.0f;

void AddPeg(b2World& world, const b2Vec2& center) {
    b2BodyDef def;
    def.position = center;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.04f;
    body->CreateFixture(&shape, 0.0f);
}

// The test level: tilted shelves that lead the streams down, pegs that split them, a basin that
// collects them, an input sensor on the way and a target sensor in the basin. Returns the drain.
b2Fixture* BuildTestLevel(b2World& world) {
    b2Fixture* drain = AddEnclosure(world);
    AddBox(world, b2Vec2(1.6f, 3.3f), 1.1f, 0.03f, -0.25f);
    AddBox(world, b2Vec2(3.9f, 2.5f), 1.1f, 0.03f, 0.25f);
    AddBox(world, b2Vec2(4.9f, 3.6f), 0.8f, 0.03f, -0.2f);
    AddBox(world, b2Vec2(2.2f, 0.35f), 0.03f, 0.35f);  // basin sides
    AddBox(world, b2Vec2(4.2f, 0.35f), 0.03f, 0.35f);
    AddBox(world, b2Vec2(3.2f, 0.1f), 0.97f, 0.03f);  // basin bottom, above the floor
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            AddPeg(world, b2Vec2(0.6f + 0.9f * column + 0.45f * (row % 2), 1.2f + 0.3f * row));
        }
    }
    AddBox(world, b2Vec2(1.0f, 2.2f), 0.4f, 0.2f, 0.0f, true);  // input sensor
    AddBox(world, b2Vec2(3.2f, 0.4f), 0.6f, 0.2f, 0.0f, true);  // target sensor
    return drain;
}

// A box 4 m wide inside, its floor's top at y = 0, with walls high enough for the whole pile.
// Above it, 1,000 circles of 0.1 m radius in rows of 16, 0.25 m apart, each shifted sideways a
// little at random so that the columns do not stack straight.
void BuildFallingCircles(b2World& world) {
    constexpr float32 k_wallHeight = 20.0f;
    constexpr float32 k_wallHalfThickness = 0.25f;
    AddGround(world);
    for (const float32 side : {-1.0f, 1.0f}) {
        AddBox(world,
               b2Vec2(side * (k_circleBoxHalfWidth + k_wallHalfThickness), 0.5f * k_wallHeight),
               k_wallHalfThickness, 0.5f * k_wallHeight);
    }

    constexpr int k_circles = 1000;
    constexpr int k_perRow = 16;
    constexpr float32 k_spacing = 0.25f;
    b2CircleShape shape;
    shape.m_radius = 0.1f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.6f;
    for (int i = 0; i < k_circles; ++i) {
        const float32 jitter = (RandomFraction() - 0.5f) * 0.04f;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-k_circleBoxHalfWidth +
                             k_spacing * (static_cast<float32>(i % k_perRow) + 0.5f) + jitter,
                         0.5f + k_spacing * static_cast<float32>(i / k_perRow));
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
}

// Liquid and solid taps pour onto the first shelf; gas taps sit low on the right. Taps of one
// state stand a few centimetres apart, so their streams overlap.
TapPlacement Tap(ParticleState state, int colour) {
    const float32 offset = 0.04f * static_cast<float32>(colour - 1);
    b2Vec2 position;
    switch (state) {
        case state_liquid:
            position.Set(0.9f + offset, 4.4f);
            break;
        case state_gas:
            position.Set(5.3f + offset, 0.6f);
            break;
        case state_solid:
            position.Set(1.5f + offset, 4.4f);
            break;
    }
    return {state, static_cast<ParticleColor>(colour), position};
}

// A body that left the scene's enclosure: the level's screen, or the circles' box. The pyramid
// has no walls.
bool Escaped(Scene scene, const b2Body* body) {
    const b2Vec2 p = body->GetPosition();
    switch (scene) {
        case Scene::level:
        case Scene::well:
            return p.x < 0.0f || p.x > k_levelWidth || p.y < 0.0f || p.y > k_levelHeight;
        case Scene::circles:
            return std::abs(p.x) > k_circleBoxHalfWidth || p.y < 0.0f;
        case Scene::pyramid:
            break;
    }
    return false;
}

// Scenes whose load is their settling: measured from their first step on.
bool MeasuredFromStart(Scene scene) {
    return scene == Scene::pyramid || scene == Scene::circles;
}

}  // namespace

float32 RandomFraction() {
    return static_cast<float32>(vantrel::math::rand()) / vantrel::math::kRandMax;
}

bool Finite(const b2Body* body) {
    return body->GetPosition().IsValid() && b2IsValid(body->GetAngle()) &&
           body->GetLinearVelocity().IsValid() && b2IsValid(body->GetAngularVelocity());
}

std::vector<Scenario> Scenarios() {
    std::vector<TapPlacement> everyKind;
    for (const ParticleState state : {state_liquid, state_gas, state_solid}) {
        for (int colour = color_red; colour <= color_white; ++colour) {
            everyKind.push_back(Tap(state, colour));
        }
    }
    return {
        {"B1", {Tap(state_liquid, 1)}},
        {"B2",
         {Tap(state_liquid, 1), Tap(state_liquid, 2), Tap(state_liquid, 4), Tap(state_gas, 3),
          Tap(state_gas, 6), Tap(state_solid, 5)}},
        {"B3", everyKind},
        {"B4", {}, Scene::well},
        {"B5", {}, Scene::pyramid},
        {"B6", {}, Scene::circles},
    };
}

SceneRun::SceneRun(const Scenario& scenario, const Passes& passes)
    : scenario_(scenario), passes_(passes), world_(k_gravity) {
    vantrel::math::srand(k_randomSeed);
    world_.SetAutoClearForces(true);
    world_.SetContactListener(&listener_);
    switch (scenario.scene) {
        case Scene::level:
            listener_.drain = BuildTestLevel(world_);
            // Listed in the level's order of (state, colour), the order it updates its sources.
            for (const TapPlacement& tap : scenario.taps) {
                sources_.push_back(makeSource(tap.state, tap.colour, world_, removals_, art_));
                sources_.back()->setPosition(tap.position.x, tap.position.y);
                sources_.back()->openAsTap();
            }
            break;
        case Scene::well:
            BuildWell();
            break;
        case Scene::pyramid:
            BuildPyramid(world_, 40, 1.0f);
            break;
        case Scene::circles:
            BuildFallingCircles(world_);
            break;
    }
}

SceneRun::~SceneRun() = default;

void SceneRun::Prepare() {
    while (!TapsHoldTheirParticles()) {
        Step();
    }
    const int settleSteps = MeasuredFromStart(scenario_.scene) ? 0 : passes_.settleSteps;
    for (int i = 0; i < settleSteps; ++i) {
        Step();
    }
}

void SceneRun::StepWorld() {
    world_.Step(k_dt, k_velocityIterations, k_positionIterations);
}

void SceneRun::AfterStep() {
    for (const std::unique_ptr<Source>& source : sources_) {
        source->update(k_dt);
    }
    for (const b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody) {
            continue;
        }
        if (!Finite(body)) {
            ++nonFinite_;
        } else if (Escaped(scenario_.scene, body)) {
            lost_.insert(body);
        }
    }
}

int SceneRun::Lost() const {
    return static_cast<int>(std::max<std::uint64_t>(lost_.size(), listener_.drained));
}

std::uint64_t SceneRun::Hash() {
    std::uint64_t hash = 1469598103934665603ull;
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        for (const float32 value : {b->GetPosition().x, b->GetPosition().y, b->GetAngle()}) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

// A well 0.3 m wide on the floor, and a block of liquid 10 particles wide dropped into it from a
// source that is not a tap.
void SceneRun::BuildWell() {
    listener_.drain = AddEnclosure(world_);
    AddBox(world_, b2Vec2(1.0f, 0.75f), 0.03f, 0.75f);
    AddBox(world_, b2Vec2(1.36f, 0.75f), 0.03f, 0.75f);
    sources_.push_back(makeSource(state_liquid, color_red, world_, removals_, art_));
    for (int i = 0; i < passes_.wellParticles; ++i) {
        sources_.back()->emit(b2Vec2(1.06f + 0.026f * (i % 10), 0.03f + 0.026f * (i / 10)));
    }
}

bool SceneRun::TapsHoldTheirParticles() const {
    return std::all_of(sources_.begin(), sources_.end(), [this](const std::unique_ptr<Source>& s) {
        return !s->isEndless() ||
               s->getParticleCount() >= static_cast<std::uint32_t>(passes_.particlesPerKind);
    });
}
