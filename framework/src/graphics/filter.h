#pragma once

#include <cstdint>

namespace vantrel::graphics {

// Changes the fixed-pipeline state of the next textured draws: a texture-environment set-up or
// a blend function. The renderer gives the filter on top of its stack the draw colour and
// then lets it apply, before every textured draw.
class Filter {
  public:
    Filter() = default;
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;
    virtual ~Filter() = default;

    // Sets the filter's state on the main context.
    virtual void apply() = 0;

    // The draw colour, 0xRRGGBBAA.
    void setColor(std::uint32_t colour) { colour_ = colour; }
    std::uint32_t color() const { return colour_; }

  private:
    std::uint32_t colour_ = 0;
};

}  // namespace vantrel::graphics
