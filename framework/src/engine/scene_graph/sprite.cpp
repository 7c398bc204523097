/*
 * Draws a textured quad of a set size that samples a region of its texture, and hit-tests the
 * sprite against its world-mapped box. The quad's world corners are cached in corners_ and
 * recomputed only while dirty_ is set, which Node::draw keeps set until after drawSelf. The size,
 * texture and flip setters set the flag.
 */
#include "engine/scene_graph/sprite.h"

#include <algorithm>
#include <array>

#include "graphics/renderer.h"
#include "graphics/texture.h"

namespace vantrel::engine {

Sprite::Sprite(float regionWidth, float regionHeight, float width, float height,
               std::shared_ptr<graphics::Texture> texture)
    : source_{0.0f, 0.0f, regionWidth, regionHeight},
      width_(width),
      height_(height),
      texture_(std::move(texture)) {
    color_ = 0xFFFFFFFFu;
}

Sprite::~Sprite() = default;

bool Sprite::isVisible(const math::Rect&) const {
    return true;
}

math::Rect Sprite::getBoundingBox(float factor) {
    const float width = width_ * factor;
    const float height = height_ * factor;
    // The box is centred on the local origin and shifted by the anchor.
    return uniteChildBoxes({anchorX_ - width / 2.0f, height / 2.0f - anchorY_, width, height},
                           factor);
}

void Sprite::drawSelf() {
    if (!texture_) {
        return;
    }
    if (dirty_) {
        // A flip negates a half size, which mirrors the quad: a width of 64 spans x from -32 to
        // 32, or from 32 to -32 when flipped.
        const float halfWidth = (flipX_ ? -width_ : width_) / 2.0f;
        const float halfHeight = (flipY_ ? -height_ : height_) / 2.0f;
        // The corners run top-left, top-right, bottom-left, bottom-right, unlike the perimeter
        // order of worldCorners.
        const float corners[8] = {-halfWidth, halfHeight,  halfWidth, halfHeight,
                                  -halfWidth, -halfHeight, halfWidth, -halfHeight};
        std::copy(corners, corners + 8, corners_);
        matrix_.transformPoints(4, corners_);
    }
    // The region is read bottom to top: {0, 0, 32, 16} becomes {0, 16, 32, -16}.
    const math::Rect flippedSource{source_.x, source_.y + source_.height, source_.width,
                                   -source_.height};
    graphics::Renderer::instance().drawTextureQuad(corners_, texture_, flippedSource,
                                                   colorWithOpacity());
}

Node* Sprite::hitTest(const Point& point, float factor) {
    // The box includes the children's boxes, so a hit anywhere in it answers this sprite; the
    // children are not asked.
    const std::array<float, 8> corners = worldCorners(getBoundingBox(factor));
    // Even-odd rule over the edges last-to-first, first-to-second, and so on.
    bool inside = false;
    for (std::size_t i = 0, j = 3; i < 4; j = i++) {
        const float xi = corners[2 * i];
        const float yi = corners[2 * i + 1];
        const float xj = corners[2 * j];
        const float yj = corners[2 * j + 1];
        // The half-open span test skips horizontal edges, so the division below never meets equal
        // yi and yj.
        const bool spans = (yj <= point.y && point.y < yi) || (yi <= point.y && point.y < yj);
        if (spans && point.x < xj + (point.y - yj) * (xi - xj) / (yi - yj)) {
            inside = !inside;
        }
    }
    return inside ? this : nullptr;
}

void Sprite::setSize(float width, float height) {
    assignAndFlagChange(width_, width);
    assignAndFlagChange(height_, height);
}

void Sprite::setTexture(std::shared_ptr<graphics::Texture> texture) {
    texture_ = std::move(texture);
    // Draws without a texture skip the corners, so they may be stale.
    dirty_ = true;
}

void Sprite::setFlipX(bool flip) {
    assignAndFlagChange(flipX_, flip);
}

void Sprite::setFlipY(bool flip) {
    assignAndFlagChange(flipY_, flip);
}

}  // namespace vantrel::engine
