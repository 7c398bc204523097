#pragma once

#include <string>

class Alembic;
class InGameUi;
class LevelScene;

// One apparatus as a player places it: its stock type, the point where it is dropped (level
// pixels from the level's centre, y down) and its turn (degrees, clockwise on screen).
struct Placement {
    std::string type;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

// Places the apparatus through the calls the mouse makes: taken from the stock and dropped at
// the point, turned, let go. The apparatus now in the level, or null when the stock holds none
// of the type.
Alembic* placeApparatus(InGameUi& stock, LevelScene& level, const Placement& placement);
