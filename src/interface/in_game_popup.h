#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene_graph/node.h"
#include "level/level_widgets.h"

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace vantrel::ui {
class Label;
}  // namespace vantrel::ui

// The message strip that announces bonuses and warnings during play: a large cog whose light is
// green for good news and red for bad, and the text on a stretched canvas to its right. Built
// hidden; the level places it, sets its text and kind and animates it.
class InGamePopup final : public vantrel::engine::Node, public BonusPopup {
  public:
    // The label's box (the default style's), inside which the text wraps.
    static constexpr float kTextWidth = 100.0f;
    static constexpr const char* kCanvasFile = "ui_custom/popup/message_internal_canvas.png";
    static constexpr const char* kOuterCogFile = "ui_custom/popup/message_external_cog.png";
    static constexpr const char* kInnerCogFile = "ui_custom/popup/message_internal_cog.png";

    InGamePopup();
    ~InGamePopup() override;

    // Lays the text out when it changes and centres the popup on its position.
    void setText(const std::u16string& text);

    void show(std::uint8_t newKind, const std::u16string& text) override;
    vantrel::engine::Node& node() override { return *this; }

    // 0 good news, anything else bad news.
    std::uint8_t kind = 0;

    void drawSelf() override;

    const vantrel::ui::Label& getLabel() const { return *label_; }

  private:
    std::shared_ptr<vantrel::graphics::Texture> canvas_;
    std::shared_ptr<vantrel::graphics::Texture> outerCog_;
    std::shared_ptr<vantrel::graphics::Texture> innerCog_;
    vantrel::ui::Label* label_;
};
