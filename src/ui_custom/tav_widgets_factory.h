#pragma once

#include <array>
#include <string_view>

#include "ui/custom_widget_factory.h"

namespace tav::ui_custom {

// The game's element types: "number_stripe", "character_thumb", "object_goal",
// "particle_waste" and "tutorial", named exactly so. Each reads only what every widget reads of
// its style; the page fills it in code.
class TavWidgetsFactory final : public vantrel::ui::CustomWidgetFactory {
  public:
    static constexpr std::array<std::string_view, 5> kTypes = {
        "number_stripe", "character_thumb", "object_goal", "particle_waste", "tutorial"};

    std::span<const std::string_view> types() const override { return kTypes; }

    std::unique_ptr<vantrel::ui::UINode> create(const std::string& type,
                                                const vantrel::ui::UIStyle& style,
                                                vantrel::ui::UIScene& scene) override;
};

}  // namespace tav::ui_custom
