/*
 * Draws a texture as an interface node. Image draws the image at its own size, scaled at the
 * source and optionally mirrored. StretchedImage draws the whole image into a width and height of
 * its own. Without a texture, neither draws anything.
 */
#include "ui/image.h"

#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "ui/ui_resources.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"

namespace vantrel::ui {
namespace {

constexpr std::uint32_t opaqueWhite = 0xFFFFFFFFu;

}  // namespace

Image::Image() {
    color_ = opaqueWhite;
}

Image::Image(std::shared_ptr<graphics::Texture> texture) : texture_(std::move(texture)) {
    color_ = opaqueWhite;
}

Image::Image(const std::string& textureFile)
    : Image(loadImageFile(textureFile, interfaceTextureOptions)) {}

Image::Image(const UIStyle& style, UIScene& scene)
    : UINode(style), texture_(loadStyleTexture(style, scene)) {
    // A style without a colour falls back to opaque white, as the other constructors set.
    color_ = style.has(kColor) ? style.color : opaqueWhite;
}

Image::~Image() = default;

bool Image::isVisible(const math::Rect&) const {
    return true;
}

void Image::drawSelf() {
    if (!texture_) {
        return;
    }
    // The scales size the source and the quad alike: a 200 x 100 image at scale 0.5, 1 gives a 100
    // x 100 source drawn at 100 x 100.
    const float width = texture_->imageWidth * textureScaleX_;
    const float height = texture_->imageHeight * textureScaleY_;
    const math::Rect source{0.0f, 0.0f, width, height};
    // The renderer takes the corners as given, so a negative size mirrors the quad.
    const math::Rect destination{
        mirroredHorizontally_ ? width : 0.0f, mirroredVertically_ ? height : 0.0f,
        mirroredHorizontally_ ? -width : width, mirroredVertically_ ? -height : height};
    // Mirrored horizontally, that 100-wide quad runs from x 100 back to x 0.
    graphics::Renderer::instance().drawTexture(matrix_, colorWithOpacity(), texture_, source,
                                               destination);
}

void Image::setTextureFromResource(const std::shared_ptr<engine::Resource>& resource) {
    texture_ = graphics::TextureManager::instance().loadTexture(interfaceTextureOptions, resource);
}

void Image::setTextureScale(float x, float y) {
    textureScaleX_ = x;
    textureScaleY_ = y;
}

void Image::setMirrored(bool horizontal, bool vertical) {
    mirroredHorizontally_ = horizontal;
    mirroredVertically_ = vertical;
}

void Image::centerAnchor() {
    if (texture_) {
        // A 64 x 32 image gets anchor (32, 16); without a texture the anchor stays as it was.
        setAnchor(texture_->imageWidth * 0.5f, texture_->imageHeight * 0.5f);
    }
}

StretchedImage::StretchedImage(float width, float height,
                               std::shared_ptr<graphics::Texture> texture)
    : Image(std::move(texture)), width_(width), height_(height) {}

// Width and height each default to 100 when the style does not give them.
StretchedImage::StretchedImage(const UIStyle& style, UIScene& scene)
    : Image(style, scene),
      width_(style.has(kWidth) ? style.width : 100.0f),
      height_(style.has(kHeight) ? style.height : 100.0f) {}

void StretchedImage::drawSelf() {
    const std::shared_ptr<graphics::Texture>& texture = getTexture();
    if (!texture) {
        return;
    }
    // Texture scale and mirroring are not used here: the whole image goes into width_ x height_.
    graphics::Renderer::instance().drawTexture(
        matrix_, colorWithOpacity(), texture,
        {0.0f, 0.0f, texture->imageWidth, texture->imageHeight}, {0.0f, 0.0f, width_, height_});
}

void StretchedImage::setSize(float width, float height) {
    width_ = width;
    height_ = height;
}

}  // namespace vantrel::ui
