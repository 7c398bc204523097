#pragma once

#include <vector>

#include "Box2D/Common/b2Math.h"
#include "Box2D/Common/b2Settings.h"

class b2Body;
class b2Fixture;
class b2World;

// The bodies the benchmark's scenes are built of.

// A level's inside: a closed box of one screen, 6.4 m by 4.8 m.
inline constexpr float32 k_levelWidth = 6.4f;
inline constexpr float32 k_levelHeight = 4.8f;

// The gap the solver leaves between resting boxes: both skins less the linear slop.
inline constexpr float32 k_restGap = 2.0f * b2_polygonRadius - b2_linearSlop;

// A static box of half-extents hx, hy turned by angle about its centre.
b2Fixture* AddBox(b2World& world, const b2Vec2& center, float32 hx, float32 hy,
                  float32 angle = 0.0f, bool sensor = false);

// Floor, walls and ceiling around one screen. Returns the drain: a sensor under the floor that
// a particle touches only once it has left the level.
b2Fixture* AddEnclosure(b2World& world);

// A wide static ground whose top is y = 0.
void AddGround(b2World& world);

// A dynamic square of density 1 and friction 0.6.
b2Body* AddDynamicBox(b2World& world, const b2Vec2& center, float32 halfSize);

// The ground and rows of boxes of the given size on it, each row one box shorter than the one
// below and centred on it, every box at its rest height. Returns the boxes, the top one last.
std::vector<b2Body*> BuildPyramid(b2World& world, int rows, float32 size);
