/*
 * Checks a sprite's starting state, its bounding box, its hit test and its copy constructor. Most
 * tests build the sprite through placedSprite, which sets position, angle and anchor and then
 * calls updateTransform, because hitTest maps the point through the matrix that call builds.
 * getBoundingBox is called without updateTransform, and its expected numbers lie in the sprite's
 * own space around the anchor, with children's positions in that same space. No test here opens a
 * GL context, since every sprite is made with a null texture.
 */
#include "engine/scene_graph/sprite.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::engine {
namespace {

// A 20 x 10 sprite without texture at (100, 50); its matrix is built as a draw would.
std::unique_ptr<Sprite> placedSprite(float angle = 0.0f, float anchorX = 0.0f,
                                     float anchorY = 0.0f) {
    // Source region 64 x 32 and drawn size 20 x 10, as the first test reads back; the null texture
    // lets these tests run without a GL fixture.
    auto sprite = std::make_unique<Sprite>(64.0f, 32.0f, 20.0f, 10.0f, nullptr);
    sprite->setPosition(100.0f, 50.0f);
    sprite->setAngle(angle);
    sprite->setAnchor(anchorX, anchorY);
    // The hit tests rely on the matrix built here from the position, angle and anchor set above.
    sprite->updateTransform();
    return sprite;
}

TEST(SpriteTest, StartsOpaqueWhiteShowingTheWholeRegion) {
    Sprite sprite(64.0f, 32.0f, 20.0f, 10.0f, nullptr);
    EXPECT_EQ(sprite.getColor(), 0xFFFFFFFFu);
    // The source rect defaults to the whole 64 x 32 region given first to the constructor,
    // independent of the 20 x 10 drawn size.
    EXPECT_EQ(sprite.getSourceRect().x, 0.0f);
    EXPECT_EQ(sprite.getSourceRect().y, 0.0f);
    EXPECT_EQ(sprite.getSourceRect().width, 64.0f);
    EXPECT_EQ(sprite.getSourceRect().height, 32.0f);
    EXPECT_EQ(sprite.getWidth(), 20.0f);
    EXPECT_EQ(sprite.getHeight(), 10.0f);
    EXPECT_FALSE(sprite.getFlipX());
    EXPECT_FALSE(sprite.getFlipY());
}

TEST(SpriteTest, IsVisibleWhateverItsVisibleFlag) {
    Sprite sprite(1.0f, 1.0f, 1.0f, 1.0f, nullptr);
    sprite.setVisible(false);
    // The result is true with the flag cleared and an empty argument, so the flag does not feed
    // this check.
    EXPECT_TRUE(sprite.isVisible({}));
}

TEST(SpriteTest, BoundingBoxIsTheSizeAtTheFactorAroundTheAnchorWithTheChildren) {
    Sprite sprite(64.0f, 64.0f, 20.0f, 10.0f, nullptr);
    // Worked x: the box is centred on the anchor at the factor, so x = 2 - (20 * 2) / 2 = -18 and
    // width 40; height is 10 * 2 = 20.
    sprite.setAnchor(2.0f, 1.0f);
    const math::Rect box = sprite.getBoundingBox(2.0f);
    EXPECT_EQ(box.x, -18.0f);
    EXPECT_EQ(box.y, 9.0f);
    EXPECT_EQ(box.width, 40.0f);
    EXPECT_EQ(box.height, 20.0f);

    // With the parent spanning x -8..12 at factor 1, the expected width 40 puts the union's right
    // edge at 32, the child's x of 30 plus half its width of 4.
    auto* child = sprite.addChild(std::make_unique<Sprite>(1.0f, 1.0f, 4.0f, 4.0f, nullptr));
    child->setPosition(30.0f, 30.0f);
    const math::Rect united = sprite.getBoundingBox(1.0f);
    EXPECT_EQ(united.x, -8.0f);
    EXPECT_EQ(united.width, 40.0f);
}

TEST(SpriteTest, HitTestTakesTheBoxThroughTheMatrix) {
    struct Case {
        float angle;
        Point point;
        bool hit;
    };
    // At angle 0 the box spans x 90..110 and y 45..55 around (100, 50), so (109, 54) is inside and
    // x 111, y 56 and x 89 fall just outside; at 90 degrees it turns to x 95..105, y 40..60, so
    // (100, 59) and (104, 41) hit and (109, 50) misses.
    const Case cases[] = {
        {0.0f, {100.0f, 50.0f}, true},   {0.0f, {109.0f, 54.0f}, true},
        {0.0f, {111.0f, 50.0f}, false},  {0.0f, {100.0f, 56.0f}, false},
        {0.0f, {89.0f, 50.0f}, false},   {90.0f, {100.0f, 59.0f}, true},
        {90.0f, {109.0f, 50.0f}, false}, {90.0f, {104.0f, 41.0f}, true},
    };
    for (const Case& c : cases) {
        auto sprite = placedSprite(c.angle);
        // A hit returns the sprite itself and a miss null; the streamed angle and point name the
        // failing case.
        EXPECT_EQ(sprite->hitTest(c.point, 1.0f), c.hit ? sprite.get() : nullptr)
            << "angle " << c.angle << " at " << c.point.x << ", " << c.point.y;
    }
}

TEST(SpriteTest, HitTestFactorGrowsTheBoxAndChildrenAreNotAsked) {
    auto sprite = placedSprite();
    // At factor 1 the half width is 10, so x 114 lies past the edge at 110; at 1.5 the half width
    // is 15 and the box reaches 115.
    EXPECT_EQ(sprite->hitTest({114.0f, 50.0f}, 1.0f), nullptr);
    EXPECT_EQ(sprite->hitTest({114.0f, 50.0f}, 1.5f), sprite.get());

    auto* child = sprite->addChild(std::make_unique<Sprite>(1.0f, 1.0f, 2.0f, 2.0f, nullptr));
    child->updateTransform();
    // The child has its own matrix, yet the parent is returned: hitTest answers for this sprite
    // only.
    EXPECT_EQ(sprite->hitTest({100.0f, 50.0f}, 1.0f), sprite.get());
}

TEST(SpriteTest, HitBoxOfAnAnchoredSpriteSitsTwiceTheAnchorBelowTheQuad) {
    // The quad is drawn around (100, 50) - anchor = (100, 47), spanning y 42..52; the hit box
    // is centred on the anchor in the sprite's space and lands around (100, 44), y 39..49.
    auto sprite = placedSprite(0.0f, 0.0f, 3.0f);
    EXPECT_EQ(sprite->hitTest({100.0f, 51.0f}, 1.0f), nullptr);
    EXPECT_EQ(sprite->hitTest({100.0f, 40.0f}, 1.0f), sprite.get());
    EXPECT_EQ(sprite->hitTest({100.0f, 44.0f}, 1.0f), sprite.get());

    // An x anchor cancels out: the box and the quad both span x 90..110.
    auto shifted = placedSprite(0.0f, 4.0f, 0.0f);
    EXPECT_EQ(shifted->hitTest({109.0f, 50.0f}, 1.0f), shifted.get());
    EXPECT_EQ(shifted->hitTest({111.0f, 50.0f}, 1.0f), nullptr);
}

TEST(SpriteTest, CopyTakesEverySpriteAndNodeField) {
    // An empty shared pointer; the copy's texture is not checked, only the sprite and node fields.
    auto texture = std::shared_ptr<graphics::Texture>();
    Sprite prototype(64.0f, 32.0f, 20.0f, 10.0f, texture);
    prototype.setSourceRect({1.0f, 2.0f, 3.0f, 4.0f});
    prototype.setFlipX(true);
    prototype.setOpacity(0.5f);
    prototype.setScale(3.0f);
    prototype.setZ(2.0f);
    prototype.setColor(0x10203040u);
    prototype.setPosition(5.0f, 6.0f);

    const Sprite copy(prototype);
    EXPECT_EQ(copy.getSourceRect().x, 1.0f);
    EXPECT_EQ(copy.getSourceRect().height, 4.0f);
    EXPECT_EQ(copy.getWidth(), 20.0f);
    EXPECT_TRUE(copy.getFlipX());
    EXPECT_EQ(copy.getOpacity(), 0.5f);
    EXPECT_EQ(copy.getScale(), 3.0f);
    EXPECT_EQ(copy.getZ(), 2.0f);
    EXPECT_EQ(copy.getColor(), 0x10203040u);
    EXPECT_EQ(copy.getPosition(), (Point{5.0f, 6.0f}));
    // The prototype has no parent either, so this only shows the copy is not attached anywhere.
    EXPECT_EQ(copy.getParent(), nullptr);
}

}  // namespace
}  // namespace vantrel::engine
