/*
 * Turns a tile-set element into a drawable cell. load reads the element, finds and loads the
 * texture, and asks tileCell for the cell's source rectangle; it keeps the texture only when a
 * cell fits. draw hands that texture and rectangle to the renderer, and skips a tile whose load
 * failed.
 */
#include "tileengine/tile.h"

#include <tinyxml.h>

#include <cmath>
#include <string>

#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "logging/log.h"

namespace vantrel::tileengine {

TileCell tileCell(int index, float imageWidth, float imageHeight, float tileWidth, float tileHeight,
                  bool flipX, bool flipY) {
    // Whole columns across the image's whole pixels: a 100.7-wide image with 32-wide cells gives
    // trunc(100 / 32) = 3.
    const float columnsFit = std::trunc(std::trunc(imageWidth) / tileWidth);
    // Also refuses a zero, negative or not-a-number tile width.
    if (!(columnsFit >= 1.0f && columnsFit <= 65536.0f)) {
        return {};
    }
    // The range check keeps this conversion inside int range and the divisor at least 1.
    const int columns = static_cast<int>(columnsFit);
    // Cells run row by row: with 8 columns, index 10 is column 2 of row 1.
    const int column = index % columns;
    const int row = index / columns;
    // Continuing, a 256-pixel-high image with 32 x 32 cells gives x 65, y 223, width 30 and height
    // -30. That is the cell 64..96 across and 224 down to 192, less a pixel on each side.
    math::Rect source{static_cast<float>(column) * tileWidth + 1.0f,
                      imageHeight - static_cast<float>(row) * tileHeight - 1.0f, tileWidth - 2.0f,
                      2.0f - tileHeight};
    if (flipX) {
        source.x += tileWidth;
        source.width = -source.width;
    }
    if (flipY) {
        source.y -= tileHeight;
        source.height = -source.height;
    }
    return {true, source};
}

Tile::~Tile() = default;

void Tile::load(const TiXmlElement& element, std::uint16_t id, float tileWidth, float tileHeight,
                const graphics::TextureOptions& request, const engine::ResourceManager& resources) {
    // The id is kept and any earlier texture is dropped before the lookups, so a load that fails
    // leaves the tile without a texture and draw does nothing.
    id_ = id;
    texture_.reset();
    const char* textureName = element.Attribute("texture");
    const std::string path = std::string("tilesets/") + (textureName != nullptr ? textureName : "");
    const std::shared_ptr<engine::Resource> textureResource = resources.getResource(path);
    if (!textureResource) {
        VANTREL_LOG(logERROR) << "Resource not found (name: "
                              << "textureResource"
                              << "): " << path;
        return;
    }
    std::shared_ptr<graphics::Texture> texture =
        graphics::TextureManager::instance().loadTexture(request, textureResource);
    flipX_ = data::getFlagAttribute(&element, "hflip");
    flipY_ = data::getFlagAttribute(&element, "vflip");
    // Cells are counted in the image, which sits at the bottom of a power-of-two texture or
    // inside an atlas page.
    const TileCell cell = tileCell(data::getIndexAttribute(&element), texture->imageWidth,
                                   texture->imageHeight, tileWidth, tileHeight, flipX_, flipY_);
    if (!cell.valid) {
        VANTREL_LOG(logERROR) << "Tile cell of width " << tileWidth << " does not fit " << path;
        return;
    }
    // Only now is the texture kept, so a cell that does not fit leaves the tile undrawn.
    texture_ = std::move(texture);
    source_ = cell.source;
}

void Tile::draw(const math::Rect& destination, float opacity) {
    if (!texture_) {
        return;
    }
    graphics::Renderer::instance().drawTextureAlpha(opacity, math::Matrix2x3{}, texture_, source_,
                                                    destination);
}

}  // namespace vantrel::tileengine
