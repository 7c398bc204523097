/*
 * Checks level fixtures as placed in a level by the ApparatusTest fixture: add places an object of
 * a named type, feed hands it particles of a state, colour and count, and runSteps advances the
 * level. Timers, buttons, fill buttons, gems and the colour plug are each fed or pressed, stepped,
 * and read back through their stage, frames, body activity, opacity, label, score or emitted
 * particles, and reset is checked to restore the starting state. Buttons and fill buttons count
 * their firings in a WorkedObject target, which each test unsets before that local object goes out
 * of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Box2D/Dynamics/b2Body.h"
#include "actors/source.h"
#include "apparatus_test_fixture.h"
#include "elements/accept_color_pipe.h"
#include "elements/bonus.h"
#include "elements/fill_button.h"
#include "elements/object_button.h"
#include "elements/timer.h"
#include "engine/scene_graph/node.h"
#include "ui/label.h"

namespace quillmere::test {
namespace {

using LevelFixturesTest = ApparatusTest;

// Timer files put the needle first and the wall second, the wall being the only solid layer.
constexpr std::size_t needleLayer = 0;
constexpr std::size_t wallLayer = 1;

TEST_F(LevelFixturesTest, TheEighteenthParticleOpensATimersWall) {
    auto* timer = add<Timer>("timer_big_vertical_red", b2Vec2(-4.0f, 0.0f));
    ASSERT_NE(timer->getColourMarker(), nullptr);
    // One particle a step; the 30 steps after let the timer settle before its stage is read.
    for (int i = 0; i < 17; ++i) {
        feed(*timer, state_liquid, 1);
        runSteps(1);
    }
    runSteps(30);
    EXPECT_EQ(timer->getStage(), 10);
    // The needle's frame follows the stage, 10 after 17 particles.
    EXPECT_EQ(timer->getLayer(needleLayer).getCurrentFrame(), 10);
    EXPECT_TRUE(timer->getLayer(wallLayer).getBody()->IsActive()) << "17 keep the wall closed";
    EXPECT_EQ(timer->getSprite()->getOpacity(), 1.0f);

    feed(*timer, state_liquid, 1);
    runSteps(2);
    // The eighteenth particle switches the wall's body off and hides the whole timer.
    EXPECT_FALSE(timer->getLayer(wallLayer).getBody()->IsActive());
    EXPECT_EQ(timer->getSprite()->getOpacity(), 0.0f);
    EXPECT_EQ(timer->getStage(), Timer::spentStage);

    // Spent, it still swallows what comes, but keeps nothing.
    feed(*timer, state_liquid, 1, 50);
    runSteps(1);
    EXPECT_TRUE(timer->inputPolicy().inputQueue.empty());

    // Reset restores stage 0, the needle's frame 0, the wall and the timer's opacity.
    timer->reset();
    EXPECT_EQ(timer->getStage(), 0);
    EXPECT_EQ(timer->getLayer(needleLayer).getCurrentFrame(), 0);
    EXPECT_TRUE(timer->getLayer(wallLayer).getBody()->IsActive());
    EXPECT_EQ(timer->getSprite()->getOpacity(), 1.0f);
}

TEST_F(LevelFixturesTest, ATimersMarkerFlashesAsParticlesComeIn) {
    auto* timer = add<Timer>("timer_small_horizontal_blue");
    vantrel::engine::Node* marker = timer->getColourMarker();
    ASSERT_NE(marker, nullptr);
    // The marker is hidden until particles arrive.
    EXPECT_EQ(marker->getOpacity(), 0.0f);
    feed(*timer, state_gas, 4);
    runSteps(1);
    runSteps(15);  // a quarter second after
    EXPECT_NEAR(marker->getOpacity(), 1.0f, 0.05f);
    // Thirty steps later, half a second at 60 steps a second, the marker is hidden again.
    runSteps(30);
    EXPECT_EQ(marker->getOpacity(), 0.0f);
}

TEST_F(LevelFixturesTest, ATimersParameterSetsTheColourOfAllThreePorts) {
    auto* timer = add<Timer>("timer_big_hoizontal_red");
    // One byte sets the colour of every port, and getParam gives back that single byte.
    timer->setParam(std::vector<std::uint8_t>{5});
    for (const ParticleColor port : timer->inputPolicy().portColours) {
        EXPECT_EQ(port, 5);
    }
    std::vector<std::uint8_t> bytes;
    timer->getParam(bytes);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{5});
    feed(*timer, state_solid, 1);
    // Checked right after feed, with no step between: a refused colour is never queued.
    EXPECT_TRUE(timer->isEmpty()) << "red no longer passes";
    feed(*timer, state_solid, 5);
    EXPECT_FALSE(timer->isEmpty());
    // An empty parameter keeps the colour.
    timer->setParam({});
    EXPECT_EQ(timer->getColour(), 5) << "no bytes, no change";
}

TEST_F(LevelFixturesTest, ATimerRefusesAColourOfEightOrMore) {
    // Placed in the level with its marker, and a prototype without one.
    Timer* placed = add<Timer>("timer_big_hoizontal_red");
    // A default-built timer outside any level must refuse the same values as the placed one.
    Timer prototype;
    for (Timer* timer : {placed, &prototype}) {
        for (const std::uint8_t colour : {8, 255}) {
            SCOPED_TRACE(static_cast<int>(colour));
            EXPECT_DEATH(timer->setParam(std::vector<std::uint8_t>{colour}),
                         "a timer's colour is 0 to 7");
        }
    }
}

// What a button does over a sequence of presses, by its two parameter bytes.
TEST_F(LevelFixturesTest, ButtonsLatchAndSpringBackByTheirParameter) {
    // At 60 steps a second, wait1s is 60 steps and wait4s is 240.
    enum Step { press, wait1s, wait4s };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> parameter;  // particle-operated, latching
        std::vector<Step> steps;
        int activations;
        bool pressed;
    };
    const Case cases[] = {
        {"latching: once for good", {}, {press, wait4s, press, wait1s, press}, 1, true},
        {"latching, three presses in a row", {0, 1}, {press, press, press, wait4s}, 1, true},
        {"not latching: every press", {0, 0}, {press, press, wait4s, press}, 3, true},
        {"not latching: pops up after 3 s", {0, 0}, {press, wait4s}, 1, false},
        {"particles and latching: on, then off 3 s later", {1, 1}, {press, wait4s}, 2, false},
        {"particles and latching: held while pressed",
         {1, 1},
         {press, wait1s, press, wait1s},
         1,
         true},
        {"particles and latching: on again", {1, 1}, {press, wait4s, press}, 3, true},
    };
    // Each case gets its own button, 2 m to the right of the last.
    float x = -10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* button = add<ObjectButton>("button", b2Vec2(x, -5.0f));
        x += 2.0f;
        WorkedObject door;
        button->setTarget(&door);
        button->setParam(c.parameter);
        for (const Step step : c.steps) {
            switch (step) {
                case press:
                    button->press();
                    break;
                case wait1s:
                    runSteps(60);
                    break;
                case wait4s:
                    runSteps(240);
                    break;
            }
        }
        EXPECT_EQ(door.activations, c.activations);
        EXPECT_EQ(button->isPressed(), c.pressed);
        // The target is unset before door is destroyed at the end of the pass; reset must leave
        // the button neither pressed nor triggered.
        button->setTarget(nullptr);
        button->reset();
        EXPECT_FALSE(button->isPressed());
        EXPECT_FALSE(button->isTriggered());
    }
}

// Through the world: a particle lands on the button's cap, and a cube after it.
TEST_F(LevelFixturesTest, ParticlesPressOnlyAButtonThatSaysSo) {
    for (const bool particleOperated : {false, true}) {
        SCOPED_TRACE(particleOperated);
        // The two buttons stand 8 m apart.
        const float x = particleOperated ? 4.0f : -4.0f;
        auto* button = add<ObjectButton>("button", b2Vec2(x, -5.0f));
        WorkedObject door;
        button->setTarget(&door);
        button->setParam(
            std::vector<std::uint8_t>{particleOperated ? std::uint8_t{1} : std::uint8_t{0}, 1});
        // The particle starts 0.4 m above the button and falls onto its cap.
        particle(state_solid, 2, b2Vec2(x, -4.6f));
        runSteps(60);
        EXPECT_EQ(door.activations, particleOperated ? 1 : 0);

        std::unique_ptr<ObjectObstacle> cube =
            level_->getObjectLoader().createObstacle("obstacles/cube");
        ASSERT_NE(cube, nullptr);
        // The cube starts 0.6 m above the button.
        cube->getSprite()->setPosition(x, -4.4f);
        level_->addObject(std::move(cube));
        runSteps(60);
        EXPECT_EQ(door.activations, 1) << "a cube presses it; it latches";
        EXPECT_TRUE(button->isPressed());
        button->setTarget(nullptr);
    }
}

TEST_F(LevelFixturesTest, AFillButtonCountsDownAndWorksItsObjectOnce) {
    auto* fill = add<FillButton>("fill_button_01");
    WorkedObject windmill;
    fill->setTarget(&windmill);
    ASSERT_NE(fill->getLabel(), nullptr);
    // The count starts at 20; 19 particles leave 1 without firing.
    EXPECT_EQ(fill->getLabel()->getText(), u"20");
    feed(*fill, state_liquid, 3, 19);
    runSteps(1);
    EXPECT_EQ(fill->getLabel()->getText(), u"1");
    EXPECT_EQ(windmill.activations, 0);
    feed(*fill, state_solid, 6, 6);
    runSteps(1);
    // Six more take the count to 0, not below, and fire the target once.
    EXPECT_EQ(fill->getLabel()->getText(), u"0");
    EXPECT_EQ(windmill.activations, 1);
    EXPECT_TRUE(fill->hasFired());
    feed(*fill, state_gas, 6, 5);
    runSteps(60);
    EXPECT_EQ(windmill.activations, 1);
    // Particles after firing do not fire again, and the count reads 20.
    EXPECT_EQ(fill->getCount(), 20);

    fill->reset();
    EXPECT_EQ(fill->getLabel()->getText(), u"20");
    EXPECT_FALSE(fill->hasFired());
    feed(*fill, state_gas, 6, 20);
    runSteps(1);
    // After reset, 20 particles fire the target a second time.
    EXPECT_EQ(windmill.activations, 2);
    fill->setTarget(nullptr);
}

TEST_F(LevelFixturesTest, AGemIsTakenOncePerLifeOfTheLevel) {
    struct Case {
        const char* type;
        int points;
        std::uint32_t flag;
    };
    const Case cases[] = {
        {"bonus_white", 2000, 4}, {"bonus_green", 1000, 2}, {"bonus_blue", 500, 1}};
    std::int32_t score = 0;
    float x = -5.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* gem = add<Bonus>(c.type, b2Vec2(x, 3.0f));
        x += 5.0f;
        EXPECT_EQ(gem->getValue(), c.points);
        feed(*gem, state_liquid, 1);
        runSteps(1);
        score += c.points;
        EXPECT_EQ(level_->getScore(), score);
        EXPECT_NE(level_->getGemFlags() & c.flag, 0u);
        // A taken gem is hidden and every layer body it has is switched off.
        EXPECT_EQ(gem->getSprite()->getOpacity(), 0.0f);
        for (const auto& layer : gem->getLayers()) {
            if (layer->getBody() != nullptr) {
                EXPECT_FALSE(layer->getBody()->IsActive());
            }
        }
        // Reset shows the gem again and it scores again, while the flags stay as they were.
        gem->reset();
        EXPECT_EQ(gem->getSprite()->getOpacity(), 1.0f);
        feed(*gem, state_liquid, 1);
        runSteps(1);
        score += c.points;
        EXPECT_EQ(level_->getScore(), score) << "taken again after a reset";
    }
    EXPECT_EQ(level_->getGemFlags(), 7u);
    // A gem bonus adds to the score without changing the flags.
    level_->addGemBonus(300);
    EXPECT_EQ(level_->getScore(), score + 300);
    EXPECT_EQ(level_->getGemFlags(), 7u);
}

TEST_F(LevelFixturesTest, TheColourPlugLetsOutOnlyItsColour) {
    auto* plug = add<AcceptColorPipe>("tappo");
    plug->setParam(std::vector<std::uint8_t>{4});
    EXPECT_EQ(plug->getColour(), 4);
    std::vector<std::uint8_t> bytes;
    plug->getParam(bytes);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{4});
    for (const auto& layer : plug->getLayers()) {
        if (layer->getKind() == GameObjectKind::staticLayer && layer->getFrameCount() > 1) {
            // With colour 4, each animated static layer shows frame 3.
            EXPECT_EQ(layer->getCurrentFrame(), 3);
        }
    }
    feed(*plug, state_liquid, 1);
    // Two particles, of colours 1 and 4: only colour 4 must come out.
    feed(*plug, state_liquid, 4);
    runSteps(1);
    EXPECT_NE(runUntilEmitted(state_liquid, 4), nullptr);
    runSteps(120);
    // After 120 more steps the red liquid source holds no particles and the plug is empty.
    EXPECT_EQ(level_->getSource(color_red, state_liquid)->getParticleCount(), 0u)
        << "red is dropped";
    EXPECT_TRUE(plug->isEmpty());
}

}  // namespace
}  // namespace quillmere::test
