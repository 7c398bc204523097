/*
 * Finds out, for a level's stock, how many of each type there are and how each type behaves once
 * placed. One run of the level counts the stock; then every distinct type gets a fresh LevelRun of
 * its own, in which one item is placed at the centre of the level's first obstacle. A type that
 * can be placed there goes into `turnable` when it is rotatable, and gets a Passage when it has
 * both an attractor and an output, measured in level pixels from the item's sprite position.
 */
#include "workbench/sweep_stock.h"

#include <cmath>
#include <optional>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "elements/alembic.h"
#include "workbench/headless_game.h"

namespace quillmere::workbench {

namespace {

LevelPoint pixels(const vantrel::engine::Point& metres) {
    return levelPixels(metres.x, metres.y);
}

LevelPoint offset(LevelPoint point, LevelPoint from) {
    return {point.x - from.x, point.y - from.y};
}

float distance(LevelPoint a, LevelPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A point inside the level's first obstacle, where anything that reports overlaps would.
LevelPoint insideAnObstacle(const LevelMap& map) {
    // With no obstacles the default point is returned; passageOf then leaves `laysAcross` false,
    // so this point decides nothing.
    if (map.obstacles.empty()) {
        return {};
    }
    // The average of the corners, which for a convex outline such as a square
    // (0,0),(10,0),(10,10),(0,10) is its centre (5,5).
    LevelPoint centre;
    for (const LevelPoint& corner : map.obstacles.front()) {
        centre.x += corner.x;
        centre.y += corner.y;
    }
    const auto corners = static_cast<float>(map.obstacles.front().size());
    return {centre.x / corners, centre.y / corners};
}

// The first pull and the output farthest from it, when the item has both.
std::optional<Passage> passageOf(const Alembic& placed, const LevelMap& map) {
    // A type without a pull or an output gets no Passage, so the across and sideways rules never
    // place it.
    if (placed.getAttractorCount() == 0 || placed.getOutputCount() == 0) {
        return std::nullopt;
    }
    // Every point is taken relative to the sprite's position, so that adding a placement's x and y
    // later puts it back in the level.
    const LevelPoint origin = pixels(placed.getSprite()->getWorldPosition());
    const b2Fixture& pull = *placed.getAttractor(0).fixture;
    // The first attractor's fixture shape is treated as a circle; its local centre goes through
    // the body's transform to reach world metres.
    const auto& circle = static_cast<const b2CircleShape&>(*pull.GetShape());
    const b2Vec2 centre = pull.GetBody()->GetWorldPoint(circle.m_p);
    Passage passage;
    passage.in = offset(levelPixels(centre.x, centre.y), origin);
    // The circle's radius in metres becomes the reach in level pixels.
    passage.reach = circle.GetRadius() * LevelScene::kLevelPixelsPerMetre;
    for (std::size_t i = 0; i < placed.getOutputCount(); ++i) {
        const LevelPoint out = offset(pixels(placed.getOutputPoint(i)), origin);
        // The first output seeds `out`; a later one replaces it only when strictly farther, so
        // with outputs at 30, 50 and 50 pixels from the pull the second is kept.
        if (i == 0 || distance(out, passage.in) > distance(passage.out, passage.in)) {
            passage.out = out;
        }
    }
    // Dropped inside a wall, an item that does not report overlapping others is taken to lie
    // across walls.
    passage.laysAcross = !map.obstacles.empty() && !placed.overlapsOthers();
    return passage;
}

}  // namespace

SweepStock probeStock(HeadlessGame& game, const LevelEntry& level) {
    SweepStock stock;
    {
        // This run only reads the stock and ends before the probes start; each entry counts once,
        // so a stock of a, a, b gives a:2 and b:1.
        const LevelRun run(game, level);
        for (const std::string& type : run.stock()) {
            ++stock.counts[type];
        }
    }
    for (const auto& [type, count] : stock.counts) {
        LevelRun probe(game, level);
        probe.frame();
        const LevelMap map = mapLevel(probe.scene());
        const LevelPoint at = insideAnObstacle(map);
        const Alembic* placed = placeApparatus(probe.ui(), probe.scene(), {type, at.x, at.y, 0.0f});
        // A type that cannot be placed keeps its count but gets no turn or passage entry.
        if (placed == nullptr) {
            continue;
        }
        if (placed->isRotatable()) {
            stock.turnable.insert(type);
        }
        if (std::optional<Passage> passage = passageOf(*placed, map)) {
            stock.passages[type] = *passage;
        }
    }
    return stock;
}

}  // namespace quillmere::workbench
