#pragma once

#include <cstdint>

#include "ui/image.h"

// The number (1 to 9) at the corner of a stock icon: one 32 x 32 cell of a horizontal strip, the
// cell at x = 32 (n - 1) showing n.
class AlembicCountTag final : public vantrel::ui::Image {
  public:
    static constexpr float kCellSize = 32.0f;
    static constexpr const char* kImageFile = "alembics/icons/contatori_41x41.png";

    // Loads the strip; the count is 0 until the in-level interface sets it.
    AlembicCountTag();

    // Stops on a count outside 1..9: the strip has no other cells.
    void setCount(std::uint8_t count);
    std::uint8_t getCount() const { return count_; }
    // The strip's texels that show the count.
    vantrel::math::Rect sourceCell() const;

    void drawSelf() override;

  private:
    std::uint8_t count_ = 0;
};
