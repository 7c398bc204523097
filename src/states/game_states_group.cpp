#include "states/game_states_group.h"

#include "engine/runtime/engine.h"
#include "fsm/scene_calls.h"
#include "graphics/texture_manager.h"

namespace tav::states {

PlaySubstate::PlaySubstate(vantrel::fsm::SceneGroup<LevelScene>& owner)
    : SceneGroupSubstate("game::play", owner) {}

void PlaySubstate::update() {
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
    const double dt = vantrel::engine::Engine::instance().frameDelta();
    scene()->updateAnimations(dt);
    scene()->runUpdateCallbacks(dt);
}

bool TerminateLevelSubstate::handleEvent(vantrel::input::InputEvent* event) {
    scene()->handleInputEvent(event);
    return false;
}

GameStatesGroup::GameStatesGroup() : SceneGroup("game"), play_(*this), terminateLevel_(*this) {
    // Table order; play is the initial state.
    addState(&play_);
    addState(&terminateLevel_);
}

void GameStatesGroup::setLevel(LevelBuilder::Level level) {
    setScene(std::move(level.scene));
    stock_ = std::move(level.stock);
}

void GameStatesGroup::exit() {
    SceneGroup::exit();
    vantrel::graphics::TextureManager::instance().purgeUnused();
}

}  // namespace tav::states
