#pragma once

#include <cstdint>
#include <memory>

#include "math/rect.h"

class TiXmlElement;

namespace vantrel::engine {
class ResourceManager;
}  // namespace vantrel::engine

namespace vantrel::graphics {
class Texture;
struct TextureOptions;
}  // namespace vantrel::graphics

namespace vantrel::tileengine {

// The source rectangle of cell `index` in a tile-set image of imageWidth x imageHeight pixels
// cut into cells of tileWidth x tileHeight, counted row by row from the top left. The cell is
// inset by one pixel on every side; y is measured upwards from the image's bottom row and the
// height is negative, running down the cell. A flip mirrors the rectangle within its cell.
// Empty when not one whole column fits.
struct TileCell {
    bool valid = false;
    math::Rect source;
};
TileCell tileCell(int index, float imageWidth, float imageHeight, float tileWidth, float tileHeight,
                  bool flipX, bool flipY);

// One cell of a tile-set texture under "tilesets/", described by one XML element and drawn as
// a textured quad.
class Tile {
  public:
    Tile() = default;
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;
    virtual ~Tile();

    // Reads "texture" (the file inside "tilesets/"), "index" (0 when absent) and the "hflip"
    // and "vflip" flags, and loads the texture through the resource manager with the given
    // request. A missing file or a cell wider than the image is logged and leaves the tile
    // without a texture; an image that does not decode throws as the texture manager does.
    virtual void load(const TiXmlElement& element, std::uint16_t id, float tileWidth,
                      float tileHeight, const graphics::TextureOptions& request,
                      const engine::ResourceManager& resources);
    // Draws the cell into destination {x, y, width, height} with opacity 0..1; nothing without
    // a texture.
    virtual void draw(const math::Rect& destination, float opacity);

    std::uint16_t getId() const { return id_; }
    const std::shared_ptr<graphics::Texture>& getTexture() const { return texture_; }
    const math::Rect& getSourceRect() const { return source_; }
    bool getFlipX() const { return flipX_; }
    bool getFlipY() const { return flipY_; }

  private:
    std::uint16_t id_ = 0;
    std::shared_ptr<graphics::Texture> texture_;
    math::Rect source_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace vantrel::tileengine
