/*
 * Runs a built level as a group of four substates. The play state at the bottom steps the level,
 * the in-level interface and the pause menu lie over it, and the terminate-level state plays its
 * end. setLevel takes the level, the stock and the interface images from the loading job. enter
 * connects the level to the save and the hand-over, then builds its interface and starts it with
 * the stock. exit destroys the interface and then frees textures.
 */
#include "states/game_states_group.h"

#include <utility>

#include "engine/runtime/engine.h"
#include "fsm/scene_calls.h"
#include "graphics/texture_manager.h"
#include "logging/assertion.h"

namespace tav::states {

PlaySubstate::PlaySubstate(vantrel::fsm::SceneGroup<LevelScene>& owner)
    : SceneGroupSubstate("game::play", owner) {}

void PlaySubstate::update() {
    // While the interface or the pause menu lies above, that state drives or freezes the level, so
    // it is only stepped here when nothing lies over it.
    if (isOnTop()) {
        vantrel::fsm::stepScene(*scene());
    }
}

bool PlaySubstate::handleEvent(vantrel::input::InputEvent* event) {
    scene()->handleInputEvent(event);
    return false;
}

void PlaySubstate::draw() {
    scene()->draw();
}

TerminateLevelSubstate::TerminateLevelSubstate(vantrel::fsm::SceneGroup<LevelScene>& owner)
    : SceneGroupSubstate("game::terminate_level", owner) {}

void TerminateLevelSubstate::enter() {
    SceneGroupSubstate::enter();
    scene()->showLevelCompleted();
}

void TerminateLevelSubstate::update() {
    // The frame time from the engine drives only animations and callbacks; stepScene is not
    // called, so the level's clock and end test stay stopped.
    const double dt = vantrel::engine::Engine::instance().frameDelta();
    scene()->updateAnimations(dt);
    scene()->runUpdateCallbacks(dt);
}

bool TerminateLevelSubstate::handleEvent(vantrel::input::InputEvent* event) {
    scene()->handleInputEvent(event);
    return false;
}

GameStatesGroup::GameStatesGroup(FrontEnd& frontEnd, SaveGame& save,
                                 LevelScene::ResultHandOver handOver)
    : SceneGroup("game"),
      save_(save),
      handOver_(std::move(handOver)),
      play_(*this),
      inGameUi_("game::in_game_ui", *this, frontEnd.requests),
      pauseMenu_("game::pause_menu", *this, scenes::PauseMenuScene::kInterfaceFile, frontEnd, save,
                 *this),
      terminateLevel_(*this) {
    // Table order; play is the initial state.
    addState(&play_);
    addState(&inGameUi_);
    addState(&pauseMenu_);
    addState(&terminateLevel_);
}

GameStatesGroup::~GameStatesGroup() {
    setScene(nullptr);
    levelInterface_.reset();
}

void GameStatesGroup::setLevel(LevelBuilder::Level level) {
    setScene(std::move(level.scene));
    // The stock is kept until enter passes it to the interface's start.
    stock_ = std::move(level.stock);
    interfaceImages_ = std::move(level.interfaceImages);
}

void GameStatesGroup::resumeInterface() {
    inGameUi_.ui().resume();
}

void GameStatesGroup::restartLevel() {
    scene()->restart();
}

void GameStatesGroup::enter() {
    LevelScene* level = scene();
    VANTREL_ASSERT(level);
    // A fresh interface is built on every entry, and exit resets it, so no level reuses an earlier
    // level's interface.
    levelInterface_.emplace(*level, inGameUi_.ui());
    level->setSaveGame(&save_);
    level->setResultHandOver(handOver_);
    SceneGroup::enter();
    // The interface is started only after SceneGroup::enter, once the substates have entered.
    levelInterface_->start(stock_);
}

void GameStatesGroup::exit() {
    SceneGroup::exit();
    levelInterface_.reset();
    // Textures are purged after the interface and the level are gone, so any texture they alone
    // held is no longer in use.
    vantrel::graphics::TextureManager::instance().purgeUnused();
}

}  // namespace tav::states
