/*
 * Draws one cell of a strip of numbers, picked by the count, at the tag's place.
 */
#include "interface/alembic_count_tag.h"

#include "graphics/renderer.h"
#include "interface/interface_texture.h"
#include "logging/assertion.h"

AlembicCountTag::AlembicCountTag() : Image(loadInterfaceTexture(kImageFile)) {}

void AlembicCountTag::setCount(std::uint8_t c) {
    VANTREL_ASSERT(c >= 1 && c <= 9);
    count_ = c;
}

vantrel::math::Rect AlembicCountTag::sourceCell() const {
    // A count of 3 gives x = 64, the strip's third cell.
    return {kCellSize * static_cast<float>(count_ - 1), 0.0f, kCellSize, kCellSize};
}

void AlembicCountTag::drawSelf() {
    // A count of 0 means none has been set yet; it would also point left of the strip.
    if (count_ == 0 || !getTexture()) {
        return;
    }
    vantrel::graphics::Renderer::instance().drawTextureAlpha(
        getOpacity(), matrix_, getTexture(), sourceCell(), {0.0f, 0.0f, kCellSize, kCellSize});
}
