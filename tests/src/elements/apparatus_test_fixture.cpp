/*
 * Provides a live level for apparatus tests and helpers that add apparatus, make particles, feed
 * them to an input and step the physics. SetUp starts FreeType and the font manager before
 * building a level, adds an out-of-the-way target, and then activates the level. TearDown releases
 * the level first and the fonts after it, the reverse of that order.
 */
#include "apparatus_test_fixture.h"

#include "actors/source.h"
#include "engine/scene_graph/node.h"
#include "fonts/font.h"
#include "fonts/font_manager.h"

namespace quillmere::test {

void LevelWithFontsTest::SetUp() {
    LevelGLTest::SetUp();
    vantrel::graphics::Font::initFreeType();
    // The font manager reads fonts through this test's resources, so it must be pointed at them
    // before any level is made.
    vantrel::graphics::FontManager::setResourceManager(resources_.get());
}

void LevelWithFontsTest::TearDown() {
    // The font manager's instance and its resource pointer are cleared before the base teardown
    // releases the resources.
    vantrel::graphics::FontManager::destroyInstance();
    vantrel::graphics::FontManager::setResourceManager(nullptr);
    LevelGLTest::TearDown();
}

void ApparatusTest::SetUp() {
    LevelWithFontsTest::SetUp();
    level_ = makeLevel(4096.0f, 3072.0f);
    // A target out of the way keeps the level from ending.
    std::unique_ptr<ObjectTarget> target = makeTarget(*level_, state_liquid, 1);
    target->getSprite()->setPosition(-12.0f, 9.0f);
    level_->addObject(std::move(target));
    level_->activate();
}

void ApparatusTest::TearDown() {
    level_.reset();
    LevelWithFontsTest::TearDown();
}

Alembic* ApparatusTest::addApparatus(const std::string& type, b2Vec2 at, float degrees) {
    std::unique_ptr<Alembic> apparatus = level_->getAlembicFactory().create(type);
    EXPECT_NE(apparatus, nullptr) << type;
    apparatus->getSprite()->setPosition(at.x, at.y);
    apparatus->getSprite()->setAngle(degrees);
    // The level takes ownership and returns the raw pointer it now holds.
    return static_cast<Alembic*>(level_->addObject(std::move(apparatus)));
}

b2Body* ApparatusTest::particle(ParticleState state, int colour, b2Vec2 at) {
    return level_->getSource(static_cast<ParticleColor>(colour), state)->emit(at);
}

void ApparatusTest::feed(Alembic& apparatus, ParticleState state, int colour, int count) {
    for (int i = 0; i < count; ++i) {
        // Each particle is emitted at (11, 8) and handed straight to input, as a sensor would hand
        // it.
        apparatus.input(state, particle(state, colour, b2Vec2(11.0f, 8.0f)));
    }
}

void ApparatusTest::runSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        const float simulated = level_->getPhysicsTime();
        level_->update(LevelScene::kStep);
        // If an update did not advance physics time, no step happened, so the count is wound back.
        // Each counted iteration is therefore exactly one step.
        if (level_->getPhysicsTime() == simulated) {
            --i;
        }
    }
}

b2Body* ApparatusTest::runUntilEmitted(ParticleState state, int colour, int limit) {
    const Source* source = level_->getSource(static_cast<ParticleColor>(colour), state);
    const std::uint32_t before = source->getParticleCount();
    for (int i = 0; i < limit; ++i) {
        runSteps(1);
        // Any particle of the pair beyond the starting count counts as emitted, including one from
        // another apparatus.
        if (source->getParticleCount() > before) {
            return newestParticle(state, colour);
        }
    }
    return nullptr;
}

b2Body* ApparatusTest::newestParticle(ParticleState state, int colour) {
    b2Body* newest = nullptr;
    level_->getSource(static_cast<ParticleColor>(colour), state)
        ->forEachParticle([&](b2Body* body, float) { newest = body; });
    return newest;
}

}  // namespace quillmere::test
