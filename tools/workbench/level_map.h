#pragma once

#include <vector>

class LevelScene;

namespace quillmere::workbench {

// A point of a level in level pixels from its centre, y down, as solution files give them.
struct LevelPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The point of the world (metres, y up) in level pixels.
LevelPoint levelPixels(float x, float y);

// A convex outline, its corners in order around it.
using Outline = std::vector<LevelPoint>;

// What stands in the particles' way and what they must reach, as the level starts.
struct LevelMap {
    // The level's corners.
    Outline bounds;
    // The solid shapes that stay where they are unless worked: walls, shelves, doors, the walls
    // of trapdoors and of fixed apparatus (a circle as an octagon).
    std::vector<Outline> obstacles;
    // Where particles are wanted: the targets, the buttons, the fill buttons and the dials.
    std::vector<LevelPoint> goals;
};

// The level as its scene holds it before anything is placed.
LevelMap mapLevel(LevelScene& scene);

// Whether the point lies within the outline, its edges included.
bool contains(const Outline& outline, LevelPoint point);

// Whether the segment from a to b passes through the outline.
bool crosses(const Outline& outline, LevelPoint a, LevelPoint b);

// Whether the point lies within any of the outlines.
bool blocked(const std::vector<Outline>& outlines, LevelPoint point);

}  // namespace quillmere::workbench
