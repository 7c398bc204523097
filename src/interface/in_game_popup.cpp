/*
 * A popup with a cog and a line of text. The constructor loads three textures, starts invisible
 * and places the label right of the cog. show sets kind and text, and setText recentres the popup
 * on cog, gap and text. drawSelf paints the stretched canvas, an inner cog lit by kind, and the
 * outer cog over it.
 */
#include "interface/in_game_popup.h"

#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "interface/interface_texture.h"
#include "ui/label.h"
#include "ui/ui_style.h"

namespace {

constexpr float kGap = 10.0f;
constexpr std::uint32_t kRedLight = 0xFF0000FFu;
constexpr std::uint32_t kGreenLight = 0x00FF00FFu;

// A missing texture counts as 0 wide or high, so the layout still works without it.
float width(const std::shared_ptr<vantrel::graphics::Texture>& texture) {
    return texture ? texture->imageWidth : 0.0f;
}

float height(const std::shared_ptr<vantrel::graphics::Texture>& texture) {
    return texture ? texture->imageHeight : 0.0f;
}

}  // namespace

InGamePopup::InGamePopup()
    : canvas_(loadInterfaceTexture(kCanvasFile)),
      outerCog_(loadInterfaceTexture(kOuterCogFile)),
      innerCog_(loadInterfaceTexture(kInnerCogFile)),
      label_(nullptr) {
    // The popup starts fully transparent.
    setOpacity(0.0f);
    label_ = addChild(std::make_unique<vantrel::ui::Label>(vantrel::ui::UIStyle{}));
    // The label sits kGap past the outer cog at the canvas' middle height; setText's anchor
    // centres it on that line.
    label_->setPosition(width(outerCog_) + kGap, height(canvas_) * 0.5f);
}

InGamePopup::~InGamePopup() = default;

void InGamePopup::show(std::uint8_t newKind, const std::u16string& text) {
    kind = newKind;
    setText(text);
}

void InGamePopup::setText(const std::u16string& text) {
    // The label's text is replaced only when it differs.
    if (label_->getText() != text) {
        label_->setText(std::u16string_view(text));
    }
    const vantrel::ui::Label::Size size = label_->getSize();
    label_->setAnchor(0.0f, size.height * 0.5f);
    // The text width is cut to a whole number before layout.
    const float textWidth = static_cast<float>(static_cast<std::int32_t>(size.width));
    // The anchor is half the total width of canvas, cog, gap and text: 5, 40, 10 and 100 give
    // 77.5.
    const float anchorX = (width(canvas_) + width(outerCog_) + kGap + textWidth) * 0.5f;
    const float anchorY = height(canvas_) * 0.5f;
    // The anchor is set only when it changes.
    if (anchorX != getAnchorX() || anchorY != getAnchorY()) {
        setAnchor(anchorX, anchorY);
    }
}

void InGamePopup::drawSelf() {
    // Nothing is drawn unless all three textures loaded.
    if (!canvas_ || !outerCog_ || !innerCog_) {
        return;
    }
    vantrel::graphics::Renderer& renderer = vantrel::graphics::Renderer::instance();
    const float opacity = getOpacity();
    const float cw = width(canvas_);
    const float ch = height(canvas_);
    const float gw = width(outerCog_);
    const float gh = height(outerCog_);
    const float iw = width(innerCog_);
    const float ih = height(innerCog_);
    // Only the canvas' 1-texel middle column stretches, to hold the text.
    renderer.drawStretchedTextureAlpha(opacity, matrix_, canvas_, {0.0f, 0.0f, cw, ch},
                                       {gw, 0.0f, cw + InGamePopup::kTextWidth + kGap, ch},
                                       {2.0f, 0.0f, 1.0f, ch});
    // The inner cog gets the popup's opacity through its colour: kind 0 lights it green, any other
    // kind red.
    renderer.drawTexture(matrix_, colorWithOpacity(kind != 0 ? kRedLight : kGreenLight), innerCog_,
                         {0.0f, 0.0f, iw, ih}, {(gw - iw) * 0.5f, (ch - ih) * 0.5f, iw, ih});
    // Drawn last, the outer cog lies over the inner cog, at the left edge and centred in height on
    // the canvas.
    renderer.drawTextureAlpha(opacity, matrix_, outerCog_, {0.0f, 0.0f, gw, gh},
                              {0.0f, (ch - gh) * 0.5f, gw, gh});
}
