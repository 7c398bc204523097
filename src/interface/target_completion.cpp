/*
 * Builds the panel for one target: the panel texture with two indicator images and a count label
 * as children, all made once in the constructor. The target is only read, never owned, so it must
 * outlive the panel. Each draw reads the target's remaining count, rewrites the label only when it
 * has changed, then draws the panel and its children.
 */
#include "interface/target_completion.h"

#include <array>
#include <memory>
#include <string_view>

#include "elements/object_target.h"
#include "fonts/font_manager.h"
#include "graphics/texture.h"
#include "interface/interface_texture.h"
#include "ui/current_language.h"
#include "ui/label.h"

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr float kLabelWidth = 64.0f;
constexpr float kLabelTop = 22.0f;

// An empty file name still yields a child, a textureless image, so the indicator pointers and
// getters are never null.
std::unique_ptr<vantrel::ui::Image> indicator(const std::string& file) {
    return file.empty() ? std::make_unique<vantrel::ui::Image>()
                        : std::make_unique<vantrel::ui::Image>(loadInterfaceTexture(file));
}

std::string_view fontFamily() {
    // Two language values pick their own font families; any other value uses Times New Roman.
    switch (vantrel::ui::currentLanguage.load()) {
        case 7:
            return "STHeiti";
        case 6:
            return "KozGo";
        default:
            return "Times New Roman";
    }
}

std::string countText(std::uint16_t count) {
    return std::to_string(count);
}

}  // namespace

std::string TargetCompletion::colourIndicatorFile(std::uint8_t colour) {
    static constexpr std::array<const char*, 7> kFiles = {
        "ui_custom/object_goal/red_indicator_39_0.png",
        "ui_custom/object_goal/green_indicator_39_0.png",
        "ui_custom/object_goal/yellow_indicator_39_0.png",
        "ui_custom/object_goal/blue_indicator_39_0.png",
        "ui_custom/object_goal/purple_indicator_39_0.png",
        "ui_custom/object_goal/cyan_indicator_39_0.png",
        "ui_custom/object_goal/white_indicator_39_0.png",
    };
    // Colour bytes are 1-based: 1 gives the first file and 7 the last, while 0 or 8 and above give
    // "".
    return colour >= 1 && colour <= kFiles.size() ? kFiles[colour - 1] : "";
}

std::string TargetCompletion::stateIndicatorFile(std::uint8_t state) {
    static constexpr std::array<const char*, 3> kFiles = {
        "ui_custom/object_goal/liquid_indicator_42_32.png",
        "ui_custom/object_goal/gas_indicator_42_32.png",
        "ui_custom/object_goal/solid_indicator_42_32.png",
    };
    // State bytes are 0-based: 0 gives the first file, and 3 or above give "".
    return state < kFiles.size() ? kFiles[state] : "";
}

TargetCompletion::TargetCompletion(const ObjectTarget& target)
    : Image(loadInterfaceTexture(kPanelFile)),
      target_(target),
      colourIndicator_(addChild(indicator(colourIndicatorFile(target.getColor())))),
      stateIndicator_(addChild(indicator(stateIndicatorFile(target.getState())))),
      shownCount_(target.getRemaining()) {
    colourIndicator_->setPosition(38.0f, 0.0f);
    stateIndicator_->setPosition(42.0f, 32.0f);
    auto label = std::make_unique<vantrel::ui::Label>(
        countText(shownCount_), kLabelWidth, 10.0f, kOpaqueWhite, vantrel::ui::Label::kAlignCenter,
        20.0f, vantrel::graphics::FontManager::instance().getFont(fontFamily(), false, false));
    // The label's anchor is the middle of its top edge, so placing it at half the panel width
    // centres it; without a texture it sits at x 0.
    label->setAnchor(kLabelWidth * 0.5f, 0.0f);
    const float width = getTexture() ? getTexture()->imageWidth : 0.0f;
    label->setPosition(width * 0.5f, kLabelTop);
    countLabel_ = addChild(std::move(label));
}

void TargetCompletion::draw(const vantrel::math::Rect& area) {
    const std::uint16_t remaining = target_.getRemaining();
    // Only a changed count rebuilds the label text.
    if (remaining != shownCount_) {
        countLabel_->setText(std::string_view(countText(remaining)));
        shownCount_ = remaining;
    }
    Image::draw(area);
}
