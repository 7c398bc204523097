#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene_graph/node.h"

namespace vantrel::graphics {
struct Texture;
}  // namespace vantrel::graphics

namespace vantrel::engine {

// Draws one region of a texture as a quad of a given size centred on the node's origin,
// optionally mirrored. Without a texture it draws nothing.
class Sprite : public Node {
  public:
    // Shows the region {0, 0, region width, region height} at the given size, opaque white.
    Sprite(float regionWidth, float regionHeight, float width, float height,
           std::shared_ptr<graphics::Texture> texture);
    // Every field copied, the texture shared; used outside any tree (prototypes).
    Sprite(const Sprite& other) = default;
    ~Sprite() override;

    // Always true: a sprite is hidden by opacity 0 or by taking it out of the tree.
    bool isVisible(const math::Rect& area) const override;
    // {anchor x - width/2, height/2 - anchor y, width, height} at the factor, with the
    // children's boxes. Centred on the anchor while the quad is centred on the origin, so with
    // a non-zero anchor y the box sits 2 x anchor y below the drawn quad.
    math::Rect getBoundingBox(float factor) override;
    void drawSelf() override;
    // This sprite when the point lies inside its box at the factor; children are not asked.
    Node* hitTest(const Point& point, float factor) override;

    // The texture region in texture pixels, y upwards from the region's bottom row.
    const math::Rect& getSourceRect() const { return source_; }
    void setSourceRect(const math::Rect& source) { source_ = source; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    void setSize(float width, float height);
    const std::shared_ptr<graphics::Texture>& getTexture() const { return texture_; }
    void setTexture(std::shared_ptr<graphics::Texture> texture);
    bool getFlipX() const { return flipX_; }
    bool getFlipY() const { return flipY_; }
    void setFlipX(bool flip);
    void setFlipY(bool flip);

  private:
    math::Rect source_;
    float width_;
    float height_;
    std::shared_ptr<graphics::Texture> texture_;
    // World-space quad in strip order, rebuilt while the matrix is flagged.
    float corners_[8] = {};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace vantrel::engine
