#pragma once

#include <memory>
#include <string>

#include "ui/ui_node.h"

namespace vantrel::engine {
class Resource;
}  // namespace vantrel::engine

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace vantrel::ui {

class UIScene;

// Draws its texture from its origin at the texture's size times a texture scale, tinted by the
// node's colour (opaque white unless the style gives one) and opacity, and mirrored along either
// axis on request. Without a texture it draws nothing. Never hidden by the visible flag: opacity
// 0 or leaving the tree hides it.
class Image : public UINode {
  public:
    Image();
    explicit Image(std::shared_ptr<graphics::Texture> texture);
    // The named file, loaded with the interface's texture options. One found nowhere or that
    // cannot be loaded throws engine::ResourceError.
    explicit Image(const std::string& textureFile);
    // The "image" element: the style's texture, loaded with the scene's texture options; one it
    // does not name, or that cannot be loaded, throws engine::ResourceError.
    Image(const UIStyle& style, UIScene& scene);
    ~Image() override;

    bool isVisible(const math::Rect& area) const override;
    // The rectangle (0, 0, width x scale x, height x scale y), taken from the texture's own
    // rectangle at the same size: a scale above 1 reads beyond the image. A mirrored axis runs
    // from the far edge back to 0, so the image keeps its place.
    void drawSelf() override;

    const std::shared_ptr<graphics::Texture>& getTexture() const { return texture_; }
    // Loads the resource's image with the interface's texture options and shows it instead.
    void setTextureFromResource(const std::shared_ptr<engine::Resource>& resource);

    void setTextureScale(float x, float y);
    float getTextureScaleX() const { return textureScaleX_; }

    // Left to right and top to bottom; both false as made.
    void setMirrored(bool horizontal, bool vertical);

    // The anchor at the texture's centre; the position stays, so the image moves up and left by
    // half its size and turns about its centre.
    void centerAnchor();

  private:
    std::shared_ptr<graphics::Texture> texture_;
    bool mirroredHorizontally_ = false;
    bool mirroredVertically_ = false;
    float textureScaleX_ = 1.0f;
    float textureScaleY_ = 1.0f;
};

// Draws its whole texture stretched over a size of its own.
class StretchedImage : public Image {
  public:
    StretchedImage(float width, float height, std::shared_ptr<graphics::Texture> texture);
    // The "stretchedimage" element: as an image, sized by the style's width and height, each
    // 100 when not given.
    StretchedImage(const UIStyle& style, UIScene& scene);

    void drawSelf() override;

    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    void setSize(float width, float height);

  private:
    float width_;
    float height_;
};

}  // namespace vantrel::ui
