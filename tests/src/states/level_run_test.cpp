#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Box2D/Dynamics/b2Body.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "elements/alembic.h"
#include "elements/layer_object.h"
#include "engine/scene_graph/point.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "interface/alembic_icon.h"
#include "interface/in_game_popup.h"
#include "interface/in_game_ui.h"
#include "interface/selection_circle.h"
#include "interface/target_completion.h"
#include "level/level_builder.h"
#include "math/strings.h"
#include "platform/linux/display_mode.h"
#include "src/front_end_fixture.h"
#include "states/game_fsm.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/slider.h"
#include "ui_custom/blinking_icon.h"

namespace tav::test {
namespace {

using vantrel::engine::Point;
using vantrel::fsm::FSMRequestType;

// Level 1's par time in the game's level list.
constexpr float kParTime = 90.0f;

// The middle of a button of the interface scene, on the screen.
Point middleOf(vantrel::ui::UIScene& scene, std::string_view name) {
    auto* button = dynamic_cast<vantrel::ui::Button*>(scene.getElement(name));
    EXPECT_NE(button, nullptr) << name;
    if (button == nullptr) {
        return {};
    }
    const Point at = button->getWorldPosition();
    return {at.x + button->getTexture()->imageWidth * 0.5f,
            at.y + button->getTexture()->imageHeight * 0.5f};
}

// The first level played in the real game: stored in "game" as the loading job stores it, then
// "game" comes over the background page. Each test drives the run frame by frame.
class LevelRunTest : public FrontEndTest {
  protected:
    using Step = std::function<bool(FSM&, states::GameStatesGroup&, int frame)>;

    // From the first frame with the in-level interface on top, `step` runs after every frame
    // until it answers true.
    void run(const Step& step, int frameLimit = 900) {
        bool started = false;
        bool done = false;
        play(
            [&](FSM& fsm, int frame) {
                states::GameStatesGroup& game = fsm.menuGroup().game();
                if (frame == 1) {
                    startLevel(fsm);
                    return false;
                }
                if (!started && !game.inGameUi().isOnTop()) {
                    return false;
                }
                started = true;
                done = step(fsm, game, frame);
                return done;
            },
            frameLimit);
        EXPECT_TRUE(done) << "the run ended before its steps did";
    }

    void startLevel(FSM& fsm) {
        if (onScreenSize) {
            vantrel::platform::currentDisplayMode = *onScreenSize;
        }
        LevelBuilder::Level level =
            LevelBuilder::loadFromFile("levels/level_01.level", resources_, fsm);
        level.scene->setLevelNumber(1);
        level.scene->setWatchedParticle(state_liquid, color_red);
        fsm.menuGroup().game().setLevel(std::move(level));
        fsm.postRequest("menu_group::background_page", FSMRequestType::Change);
        fsm.postRequest("game", FSMRequestType::Push);
    }

    static std::vector<std::uint32_t> stackOf(const vantrel::fsm::GameGroup& group) {
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < group.stackCount(); ++i) {
            ids.push_back(group.stackEntry(i)->id());
        }
        return ids;
    }
    static std::vector<std::uint32_t> ids(std::initializer_list<const char*> names) {
        std::vector<std::uint32_t> hashed;
        for (const char* name : names) {
            hashed.push_back(vantrel::math::hashName(name));
        }
        return hashed;
    }
    static void click(const Point& at) { queueClick(at.x, at.y); }

    // The logical screen the game switches to before the level starts, when set.
    std::optional<vantrel::platform::DisplayMode> onScreenSize;
};

TEST_F(LevelRunTest, TheInterfaceRunsTheLevelWithItsWidgetsPlacedForTheScreen) {
    int first = 0;
    float clockAtFirst = 0.0f;
    run([&](FSM&, states::GameStatesGroup& game, int frame) {
        LevelScene& level = *game.scene();
        if (first == 0) {
            first = frame;
            clockAtFirst = level.getClock();
            EXPECT_EQ(stackOf(game), ids({"game::play", "game::in_game_ui"}));
            return false;
        }
        if (frame < first + 30) {
            return false;
        }
        // 30 frames of 1/60 s: the level's clock and the interface's both went on.
        EXPECT_NEAR(level.getClock() - clockAtFirst, 0.5f, 1e-3f);
        EXPECT_GT(level.getPhysicsTime(), 0.4f);
        InGameUi& ui = game.inGameUi().ui();
        EXPECT_NEAR(ui.getRemainingTime(), kParTime - level.getClock(), 2.0f / 60.0f);
        EXPECT_EQ(ui.getParTime(), kParTime);
        EXPECT_EQ(ui.getLevelScene(), &level);
        EXPECT_EQ(ui.getStockCount("electro_charger_blue"), 1u);

        const float w = std::trunc(vantrel::platform::currentDisplayMode.width);
        const float h = std::trunc(vantrel::platform::currentDisplayMode.height);
        const LevelInterface& widgets = *game.levelInterface();
        EXPECT_EQ(widgets.popup().getPosition(), (Point{w * 0.5f, 20.0f}));
        EXPECT_EQ(widgets.panels().size(), level.getTargets().size());
        for (std::size_t i = 0; i < widgets.panels().size(); ++i) {
            EXPECT_EQ(widgets.panels()[i]->getPosition(),
                      (Point{w - 100.0f, h - 100.0f - 75.0f * static_cast<float>(i)}));
        }
        const tav::ui_custom::BlinkingIcon* waste = widgets.wasteDisplay();
        EXPECT_NE(waste, nullptr);
        if (waste != nullptr) {
            EXPECT_EQ(waste->getPosition(), (Point{w - 200.0f, h - 100.0f}));
            // A lost particle of the watched kind makes it pulse; the level's frames drive it.
            level.countDrainedParticle(color_red);
            EXPECT_FALSE(waste->isFinished());
        }
        return true;
    });
}

TEST_F(LevelRunTest, ThePausedLevelStandsStillAndIsUntouchableUntilResumed) {
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    int paused = 0;
    int resumed = 0;
    float clock = 0.0f;
    float simulated = 0.0f;
    float remaining = 0.0f;
    float musicSaved = 0.0f;
    run([&](FSM&, states::GameStatesGroup& game, int frame) {
        LevelScene& level = *game.scene();
        InGameUi& ui = game.inGameUi().ui();
        scenes::PauseMenuScene& menu = game.pauseMenu().ui();
        if (paused == 0) {
            if (frame < 20) {
                return false;
            }
            audio.setEffectsVolume(0.9f);
            save_->options.effectsVolume = 0.5f;
            musicSaved = save_->options.musicVolume;
            // The pause button's handler, as a tap on it runs it.
            ui.pause();
            paused = frame;
            return false;
        }
        if (frame == paused + 1) {
            EXPECT_EQ(stackOf(game), ids({"game::play", "game::in_game_ui", "game::pause_menu"}));
            // The page shows the effects volume it found.
            auto& slider =
                dynamic_cast<vantrel::ui::Slider&>(*menu.getElement("effects_volume_slider"));
            EXPECT_FLOAT_EQ(slider.getValue(), 90.0f);
            EXPECT_FLOAT_EQ(menu.effectsLevelBar().getTextureScaleX(), 0.86f);
            EXPECT_FLOAT_EQ(menu.effectsCogs()[0]->getAngle(), 324.0f);
            EXPECT_FLOAT_EQ(menu.effectsCogs()[1]->getAngle(), -324.0f);
            EXPECT_FLOAT_EQ(menu.effectsCogs()[2]->getAngle(), 324.0f);
            clock = level.getClock();
            simulated = level.getPhysicsTime();
            remaining = ui.getRemainingTime();
            // A tap where the in-level interface's pause button lies reaches only the page.
            click(middleOf(ui, "pause_button"));
            return false;
        }
        if (resumed == 0) {
            if (frame < paused + 60) {
                return false;
            }
            EXPECT_EQ(stackOf(game), ids({"game::play", "game::in_game_ui", "game::pause_menu"}));
            EXPECT_EQ(level.getClock(), clock);
            EXPECT_EQ(level.getPhysicsTime(), simulated);
            EXPECT_EQ(ui.getRemainingTime(), remaining);
            // Not saved while the page is up.
            EXPECT_EQ(save_->options.effectsVolume, 0.5f);
            click(middleOf(menu, "resume_bt"));
            resumed = frame;
            return false;
        }
        // The page fades for 0.4 s before it lets the level go.
        if (frame == resumed + 12) {
            EXPECT_TRUE(game.pauseMenu().isOnTop());
            return false;
        }
        if (frame < resumed + 40) {
            return false;
        }
        EXPECT_EQ(stackOf(game), ids({"game::play", "game::in_game_ui"}));
        EXPECT_GT(level.getClock(), clock);
        EXPECT_LT(ui.getRemainingTime(), remaining);
        EXPECT_EQ(ui.getTimerSound()->getState(), vantrel::audio::AudioSourceState::playing);
        EXPECT_FLOAT_EQ(save_->options.effectsVolume, 0.9f);
        EXPECT_EQ(save_->options.musicVolume, musicSaved);
        return true;
    });
}

// The gauge is set before the page makes its cog sounds: the first opening finds none, a later
// one plays a sound of the opening before (the audio system keeps it to its end).
TEST_F(LevelRunTest, OnlyLaterOpeningsOfThePauseMenuTurnTheCogsAudibly) {
    std::array<std::shared_ptr<vantrel::audio::AudioSource>, 2> before;
    run([&](FSM&, states::GameStatesGroup& game, int frame) {
        scenes::PauseMenuScene& menu = game.pauseMenu().ui();
        const auto playing = [](const auto& sounds) {
            int count = 0;
            for (const auto& sound : sounds) {
                count += sound->getState() == vantrel::audio::AudioSourceState::playing ? 1 : 0;
            }
            return count;
        };
        if (frame == 10) {
            game.inGameUi().ui().pause();
        } else if (frame == 11) {
            EXPECT_EQ(playing(menu.cogSliderSounds()), 0);
            click(middleOf(menu, "resume_bt"));
        } else if (frame == 40) {
            EXPECT_FALSE(game.pauseMenu().isActive());
            before = menu.cogSliderSounds();
            game.inGameUi().ui().pause();
        } else if (frame == 41) {
            EXPECT_EQ(playing(before), 1);
            EXPECT_EQ(playing(menu.cogSliderSounds()), 0);
            return true;
        }
        return false;
    });
}

TEST_F(LevelRunTest, RestartBringsTheInterfaceBackOverTheLevelAtItsStart) {
    int restarted = 0;
    run([&](FSM&, states::GameStatesGroup& game, int frame) {
        LevelScene& level = *game.scene();
        InGameUi& ui = game.inGameUi().ui();
        if (frame == 90) {
            ui.pause();
            return false;
        }
        if (frame == 92) {
            click(middleOf(game.pauseMenu().ui(), "restart_bt"));
            restarted = frame;
            return false;
        }
        if (restarted == 0 || game.pauseMenu().isActive()) {
            return false;
        }
        // The first frame back: the level stood at its start when the interface took over.
        EXPECT_EQ(stackOf(game), ids({"game::play", "game::in_game_ui"}));
        EXPECT_LE(level.getClock(), 1.5f / 60.0f);
        EXPECT_GE(ui.getRemainingTime(), kParTime - 1.5f / 60.0f);
        EXPECT_EQ(level.getWasteAllowance(), LevelScene::kWasteAllowance);
        EXPECT_EQ(ui.getTimerSound()->getState(), vantrel::audio::AudioSourceState::playing);
        return true;
    });
}

// On a screen larger than the design, the darkening reaches every edge, not only the design's
// area; then the level is given up for the level list over the background page.
TEST_F(LevelRunTest, TheLevelListDarkensTheWholeScreenThenLeavesGame) {
    onScreenSize = vantrel::platform::DisplayMode{.width = 1920.0f, .height = 1080.0f};
    int tapped = 0;
    run([&](FSM& fsm, states::GameStatesGroup& game, int frame) {
        if (frame == 30) {
            game.inGameUi().ui().pause();
            return false;
        }
        if (frame == 32) {
            click(middleOf(game.pauseMenu().ui(), "main_menu_bt"));
            tapped = frame;
            return false;
        }
        if (tapped == 0) {
            return false;
        }
        if (frame == tapped + 12) {
            const vantrel::ui::StretchedImage* darkening = game.pauseMenu().ui().darkening();
            EXPECT_NE(darkening, nullptr);
            if (darkening != nullptr) {
                EXPECT_EQ(darkening->getWorldPosition(), (Point{0.0f, 0.0f}));
                EXPECT_EQ(darkening->getWidth(), 1920.0f);
                EXPECT_EQ(darkening->getHeight(), 1080.0f);
                EXPECT_GT(darkening->getOpacity(), 0.0f);
                EXPECT_LT(darkening->getOpacity(), 1.0f);
                EXPECT_EQ(darkening->getZ(), 999.0f);
            }
            EXPECT_TRUE(game.isActive());
            return false;
        }
        if (game.isActive()) {
            if (frame > tapped + 60) {
                ADD_FAILURE() << "still in the level";
                return true;
            }
            return false;
        }
        EXPECT_EQ(stackOf(fsm.menuGroup()),
                  ids({"menu_group::background_page", "menu_group::select_level_menu"}));
        EXPECT_EQ(game.scene(), nullptr);
        EXPECT_EQ(game.levelInterface(), nullptr);
        EXPECT_EQ(game.inGameUi().ui().getLevelScene(), nullptr);
        EXPECT_TRUE(menuPage(fsm, "menu_group::select_level_menu").isActive())
            << "the page itself, built";
        return true;
    });
}

// The interface's state advances its animations once a frame: the cogs turn once in 2.0 s and
// 2.1 s, and on for ever.
TEST_F(LevelRunTest, TheCogsTurnForever) {
    int first = 0;
    std::array<float, 2> start{};
    run([&](FSM&, states::GameStatesGroup& game, int frame) {
        InGameUi& ui = game.inGameUi().ui();
        const std::array<vantrel::engine::Node*, 2> cogs{ui.getElement("cog_01"),
                                                         ui.getElement("cog_02")};
        if (first == 0) {
            first = frame;
            start = {cogs[0]->getAngle(), cogs[1]->getAngle()};
            return false;
        }
        // After 30 frames of 1/60 s, then after 150, a whole turn later for the first cog.
        struct Case {
            int frames;
            std::array<float, 2> turned;
        };
        for (const Case c : {Case{30, {90.0f, 360.0f * 0.5f / 2.1f}},
                             Case{150, {90.0f, 360.0f * (2.5f / 2.1f - 1.0f)}}}) {
            if (frame == first + c.frames) {
                SCOPED_TRACE(c.frames);
                EXPECT_NEAR(cogs[0]->getAngle(), start[0] + c.turned[0], 0.5f);
                EXPECT_NEAR(cogs[1]->getAngle(), start[1] + c.turned[1], 0.5f);
            }
        }
        return frame == first + 150;
    });
}

// In level 1 the charger is dropped half out past the right edge and clicked, which starts its
// 0.25 s glide back inside; a double click gives it back to the stock before the glide ends. The
// glide goes with it: nothing moves or judges the freed apparatus afterwards.
class GiveBackMidGlideTest : public LevelRunTest, public testing::WithParamInterface<int> {};

TEST_P(GiveBackMidGlideTest, AnApparatusGivenBackTakesItsGlideWithIt) {
    const int framesAfterClick = GetParam();
    int clicked = 0;
    int doubleClicked = 0;
    std::size_t animations = 0;
    run([&](FSM&, states::GameStatesGroup& game, int frame) {
        LevelScene& level = *game.scene();
        InGameUi& ui = game.inGameUi().ui();
        if (clicked == 0) {
            const vantrel::math::Rect& bounds = level.getLevelRect();
            const Point edge = level.worldToScreen({bounds.x + bounds.width, 0.0f});
            EXPECT_NE(ui.takeAlembic("electro_charger_blue", edge), nullptr);
            animations = level.getAnimations().size();
            click(edge);
            clicked = frame;
            return false;
        }
        if (frame == clicked + 1) {
            EXPECT_EQ(level.getAnimations().size(), animations + 1) << "the glide began";
            return false;
        }
        if (frame == clicked + framesAfterClick) {
            // Where the charger is on the screen now: the circle follows it.
            const Point at = game.levelInterface()->circle().getPosition();
            queueEvent(vantrel::input::kDoubleClick, at.x, at.y);
            queueEvent(vantrel::input::kPointerEnded, at.x, at.y);
            doubleClicked = frame;
            return false;
        }
        if (frame == doubleClicked + 1) {
            EXPECT_TRUE(level.getApparatus().empty());
            EXPECT_EQ(ui.getStockCount("electro_charger_blue"), 1u);
            EXPECT_EQ(level.getAnimations().size(), animations);
        }
        // Well past the end the glide would have had.
        return doubleClicked != 0 && frame == clicked + 30;
    });
}

// Frames of 1/60 s: the double click comes 0.1 s and 0.2 s into the glide.
INSTANTIATE_TEST_SUITE_P(TenthsOfASecondIntoTheGlide, GiveBackMidGlideTest, testing::Values(6, 12));

// Escape comes while the pointer still holds what it drags, and the drag's release then goes to
// the pause menu. Once resumed, the level is as it was before the press.
class EscapeMidDragTest : public LevelRunTest {
  protected:
    using Game = states::GameStatesGroup;
    struct Steps {
        // Queues the drag's events.
        std::function<void(Game&)> drag;
        // A frame later, what the drag did so far.
        std::function<void(Game&)> dragged;
        // From the first frame the menu is gone (0), until it answers true.
        std::function<bool(Game&, int frame)> resumed;
    };

    void escapeMidDrag(const Point& pointer, const Steps& steps) {
        int dragged = 0;
        int resumed = 0;
        run([&](FSM&, Game& game, int frame) {
            if (dragged == 0) {
                steps.drag(game);
                dragged = frame;
            } else if (frame == dragged + 1) {
                steps.dragged(game);
                queueEvent(vantrel::input::kKey, pointer.x, pointer.y, 27);
            } else if (frame == dragged + 2) {
                EXPECT_TRUE(game.pauseMenu().isOnTop());
                queueEvent(vantrel::input::kPointerEnded, pointer.x, pointer.y);
            } else if (frame == dragged + 3) {
                click(middleOf(game.pauseMenu().ui(), "resume_bt"));
            } else if (resumed != 0 || !game.pauseMenu().isActive()) {
                resumed = resumed == 0 ? frame : resumed;
                return steps.resumed(game, frame - resumed);
            }
            return false;
        });
    }

    static constexpr const char* kCharger = "electro_charger_blue";

    // Whether the apparatus' bodies take part in collisions: a ghost's do not.
    static bool collides(const Alembic& apparatus) {
        bool any = false;
        for (const auto& layer : apparatus.getLayers()) {
            if (const b2Body* body = layer->getBody(); body != nullptr) {
                if (!body->IsActive()) {
                    return false;
                }
                any = true;
            }
        }
        return any;
    }
};

TEST_F(EscapeMidDragTest, AStockDragEndsWithTheApparatusStillInTheStock) {
    // Right of the icon column, over the level.
    const Point drop{500.0f, 300.0f};
    Point icon;
    const auto dragFromStock = [&](bool release) {
        queueEvent(vantrel::input::kPointerBegan, icon.x, icon.y);
        queueEvent(vantrel::input::kPointerMoved, drop.x, drop.y);
        if (release) {
            queueEvent(vantrel::input::kPointerEnded, drop.x, drop.y);
        }
    };
    escapeMidDrag(
        drop,
        {.drag =
             [&](Game& game) {
                 const AlembicIcon* stock = game.inGameUi().ui().getIcon(kCharger);
                 ASSERT_NE(stock, nullptr);
                 const Point corner = stock->getWorldPosition();
                 icon = {corner.x - stock->getAnchorX() + stock->getTexture()->imageWidth * 0.5f,
                         corner.y - stock->getAnchorY() + stock->getTexture()->imageHeight * 0.5f};
                 dragFromStock(false);
             },
         .dragged =
             [&](Game& game) {
                 // Pressed, the icon is lit and its faded copy follows the pointer.
                 const AlembicIcon* stock = game.inGameUi().ui().getIcon(kCharger);
                 ASSERT_NE(stock, nullptr);
                 EXPECT_TRUE(stock->isPressed());
             },
         .resumed =
             [&](Game& game, int frame) {
                 LevelScene& level = *game.scene();
                 InGameUi& ui = game.inGameUi().ui();
                 if (frame == 0) {
                     EXPECT_EQ(ui.getStockCount(kCharger), 1u);
                     EXPECT_TRUE(level.getApparatus().empty());
                     EXPECT_EQ(ui.getCapturedWidget(), nullptr);
                     const AlembicIcon* stock = ui.getIcon(kCharger);
                     EXPECT_NE(stock, nullptr);
                     if (stock != nullptr) {
                         EXPECT_FALSE(stock->isPressed());
                     }
                     dragFromStock(true);
                     return false;
                 }
                 // The next drag drops one.
                 EXPECT_EQ(ui.getStockCount(kCharger), 0u);
                 EXPECT_EQ(level.getApparatus().size(), 1u);
                 return true;
             }});
}

// Level 1's charger, placed and picked, is being moved, or turned a quarter round on its ring
// (made rotatable for it), when Escape comes.
class EscapeMidMoveTest : public EscapeMidDragTest, public testing::WithParamInterface<bool> {};

TEST_P(EscapeMidMoveTest, TheApparatusGoesBackToWhereThePressFoundIt) {
    const bool turned = GetParam();
    const Point placedAt{512.0f, 300.0f};
    Alembic* charger = nullptr;
    Point position;
    float angle = 0.0f;
    Point pointer;
    escapeMidDrag(
        placedAt,
        {.drag =
             [&](Game& game) {
                 LevelScene& level = *game.scene();
                 charger = game.inGameUi().ui().takeAlembic(kCharger, placedAt);
                 ASSERT_NE(charger, nullptr);
                 charger->setRotatable(turned);
                 // A free place, where it stands solid.
                 ASSERT_FALSE(charger->overlapsOthers());
                 ASSERT_TRUE(collides(*charger));
                 position = charger->getSprite()->getPosition();
                 angle = charger->getSprite()->getAngle();
                 const SelectionCircle& circle = game.levelInterface()->circle();
                 const float radius = 0.3f * circle.getOuterRing().getTexture()->imageWidth *
                                      SelectionCircle::scaleForZoom(level.getCamera().getZoom());
                 const Point press = turned ? Point{placedAt.x + radius, placedAt.y} : placedAt;
                 pointer = turned ? Point{placedAt.x, placedAt.y + radius}
                                  : Point{placedAt.x + 120.0f, placedAt.y - 90.0f};
                 // A click picks it, then the drag.
                 click(placedAt);
                 queueEvent(vantrel::input::kPointerBegan, press.x, press.y);
                 queueEvent(vantrel::input::kPointerMoved, pointer.x, pointer.y);
             },
         .dragged =
             [&](Game& game) {
                 const vantrel::engine::Node& sprite = *charger->getSprite();
                 EXPECT_EQ(game.scene()->getGrabbedWidget(), &game.levelInterface()->circle());
                 if (turned) {
                     EXPECT_NEAR(sprite.getAngle(), angle - 90.0f, 0.01f);
                 } else {
                     EXPECT_NE(sprite.getPosition(), position);
                     EXPECT_FALSE(collides(*charger)) << "a ghost while it is moved";
                 }
             },
         .resumed =
             [&](Game& game, int frame) {
                 LevelScene& level = *game.scene();
                 const vantrel::engine::Node& sprite = *charger->getSprite();
                 const Point before = level.worldToScreen(position);
                 if (frame == 0) {
                     const SelectionCircle& circle = game.levelInterface()->circle();
                     EXPECT_EQ(sprite.getPosition(), position);
                     EXPECT_EQ(sprite.getAngle(), angle);
                     // Not a ghost: opaque and colliding again.
                     EXPECT_EQ(sprite.getOpacity(), 1.0f);
                     EXPECT_TRUE(collides(*charger));
                     EXPECT_EQ(level.getGrabbedWidget(), nullptr);
                     EXPECT_EQ(circle.getMode(), SelectionCircle::Mode::idle);
                     EXPECT_EQ(circle.getOuterRing().getAngle(),
                               SelectionCircle::kRingOffset - angle);
                     EXPECT_EQ(circle.getPosition(), before);
                     // It moves again.
                     queueEvent(vantrel::input::kPointerBegan, before.x, before.y);
                     queueEvent(vantrel::input::kPointerMoved, before.x + 60.0f, before.y);
                     queueEvent(vantrel::input::kPointerEnded, before.x + 60.0f, before.y);
                     return false;
                 }
                 const Point at = level.worldToScreen(sprite.getPosition());
                 EXPECT_NEAR(at.x - before.x, 60.0f, 0.01f);
                 EXPECT_NEAR(at.y - before.y, 0.0f, 0.01f);
                 EXPECT_EQ(level.getGrabbedWidget(), nullptr);
                 return true;
             }});
}

INSTANTIATE_TEST_SUITE_P(MovedOrTurned, EscapeMidMoveTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Turned" : "Moved");
                         });

}  // namespace
}  // namespace tav::test
