#pragma once

#include <memory>
#include <string>

#include "Box2D/Common/b2Math.h"
#include "elements/alembic.h"
#include "elements/game_object.h"
#include "src/level/level_test.h"

namespace quillmere::test {

// An object that counts how often it is worked: the linked object of buttons and fill buttons.
class WorkedObject final : public GameObject {
  public:
    WorkedObject() : GameObject(GameObjectKind::obstacle) {}

    void activate() override { ++activations; }
    vantrel::engine::Node* getSprite() const override { return nullptr; }

    int activations = 0;
};

// Levels over the built data with fonts, for the apparatus that show numbers.
class LevelWithFontsTest : public LevelGLTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// A level running from the start, to put apparatus into; it has a target out of the way, so that
// it does not end.
class ApparatusTest : public LevelWithFontsTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new apparatus of the type at the point (metres), turned by `degrees`, in the level.
    template <class A = Alembic>
    A* add(const std::string& type, b2Vec2 at = b2Vec2(0.0f, 0.0f), float degrees = 0.0f) {
        return static_cast<A*>(addApparatus(type, at, degrees));
    }
    Alembic* addApparatus(const std::string& type, b2Vec2 at, float degrees);

    // A new particle of the level's source of the pair.
    b2Body* particle(ParticleState state, int colour, b2Vec2 at = b2Vec2(0.0f, 0.0f));
    // Offers `count` new particles to the apparatus's input, as its sensors would.
    void feed(Alembic& apparatus, ParticleState state, int colour, int count = 1);
    // Frames of one physics step each.
    void runSteps(int steps);
    // Runs steps until the source of the pair has a new particle (at most `limit` steps); the
    // newest particle then, or null.
    b2Body* runUntilEmitted(ParticleState state, int colour, int limit = 600);
    // The newest particle of the pair's source; null when it has none.
    b2Body* newestParticle(ParticleState state, int colour);

    std::unique_ptr<LevelScene> level_;
};

}  // namespace quillmere::test
