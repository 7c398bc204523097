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
    // Only what shows the ring can be turned. The node angle turns counter-clockwise in the
    // world: the clockwise screen angle negated.
    if (placement.angle != 0.0f && apparatus->isRotatable()) {
        level.turnApparatus(*apparatus, -placement.angle);
    }
    level.releaseApparatus(*apparatus);
    return apparatus;
}
