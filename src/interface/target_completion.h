#pragma once

#include <cstdint>
#include <string>

#include "ui/image.h"

class ObjectTarget;

namespace vantrel::ui {
class Label;
}  // namespace vantrel::ui

// The panel at the right edge that tells what one target still wants: its colour, its state and
// the number of particles missing, read from the target as the panel draws.
class TargetCompletion final : public vantrel::ui::Image {
  public:
    static constexpr const char* kPanelFile = "ui_custom/object_goal/final_object_cog_920_680.png";

    // The target outlives the panel.
    explicit TargetCompletion(const ObjectTarget& target);

    void draw(const vantrel::math::Rect& area) override;

    // The indicator images by the target's colour byte and state ("" for no image).
    static std::string colourIndicatorFile(std::uint8_t colour);
    static std::string stateIndicatorFile(std::uint8_t state);

    const vantrel::ui::Image& getColourIndicator() const { return *colourIndicator_; }
    const vantrel::ui::Image& getStateIndicator() const { return *stateIndicator_; }
    const vantrel::ui::Label& getCountLabel() const { return *countLabel_; }

  private:
    const ObjectTarget& target_;
    vantrel::ui::Image* colourIndicator_;
    vantrel::ui::Image* stateIndicator_;
    vantrel::ui::Label* countLabel_;
    std::uint16_t shownCount_;
};
