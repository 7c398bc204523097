#include "interface/apparatus_placing.h"

#include "elements/alembic.h"
#include "interface/in_game_ui.h"
#include "level/level_scene.h"

Alembic* placeApparatus(InGameUi& stock, LevelScene& level, const Placement& placement) {
    const vantrel::engine::Point release =
        level.worldToScreen({placement.x / LevelScene::kLevelPixelsPerMetre,
                             -placement.y / LevelScene::kLevelPixelsPerMetre});
    Alembic* apparatus = stock.takeAlembic(placement.type, release);
    if (apparatus == nullptr) {
        return nullptr;
    }
    // The node angle turns counter-clockwise in the world, which is clockwise on screen negated.
    level.turnApparatus(*apparatus, -placement.angle);
    level.releaseApparatus(*apparatus);
    return apparatus;
}
