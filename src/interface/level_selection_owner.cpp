/*
 * Forwards the selection circle's requests as they are: coordinates, camera zoom, placement,
 * turning and release go to the level. A removed apparatus goes to the in-level interface's stock.
 */
#include "interface/level_selection_owner.h"

#include <string>

#include "elements/alembic.h"
#include "interface/in_game_ui.h"
#include "level/level_scene.h"

vantrel::engine::Point LevelSelectionOwner::worldToScreen(
    const vantrel::engine::Point& world) const {
    return level_.worldToScreen(world);
}

vantrel::engine::Point LevelSelectionOwner::screenToWorld(
    const vantrel::engine::Point& screen) const {
    return level_.screenToWorld(screen);
}

float LevelSelectionOwner::cameraZoom() const {
    return level_.getCamera().getZoom();
}

void LevelSelectionOwner::checkPlacement(Alembic& apparatus, bool keepGhostState) {
    level_.checkPlacement(apparatus, keepGhostState);
}

void LevelSelectionOwner::turn(Alembic& apparatus, float degrees) {
    level_.turnApparatus(apparatus, degrees);
}

void LevelSelectionOwner::release(Alembic& apparatus) {
    level_.releaseApparatus(apparatus);
}

void LevelSelectionOwner::returnToStock(Alembic& apparatus) {
    // Copied first: the apparatus goes with what removeObjects hands back.
    const std::string type = apparatus.getStockType();
    // The stock counts the apparatus again only when the level hands it back from removeObjects.
    if (level_.removeObjects(&apparatus) != nullptr) {
        ui_.addAlembic(type);
    }
}
