#pragma once

#include <memory>

#include "graphics/filter.h"

namespace vantrel::graphics {

// "default": plain modulated texturing on unit 0, unit 1 off.
class SimpleFilter : public Filter {
  public:
    void apply() override;
};

// "grayscale": unit 0 lifts the texture colour to 0.25 x texture + 0.75, unit 1 turns it
// into one grey value by a dot product. Unit 1 stays enabled (and active) until the renderer's
// filter stack empties or "default" applies.
class GrayscaleFilter : public Filter {
  public:
    void apply() override;
};

// "lighten": additive blending weighted by the source alpha.
class LightenFilter : public Filter {
  public:
    void apply() override;
};

// "brightness": brightness above 1 adds brightness - 1 to each colour channel of the texture,
// at or below 1 it subtracts 1 - brightness; alpha is texture alpha x vertex alpha.
class BrightnessFilter : public Filter {
  public:
    void apply() override;

    float brightness = 1.0f;
};

// "fullscreenbrightness": additive blending, one and one. Its brightness is not read.
class FullScreenBrightnessFilter : public Filter {
  public:
    void apply() override;

    float brightness = 1.0f;
};

// The factories: one shared instance each for the stateless kinds, a new filter per call for
// the two brightness kinds.
std::shared_ptr<Filter> makeSimpleFilter();
std::shared_ptr<Filter> makeGrayscaleFilter();
std::shared_ptr<Filter> makeLightenFilter();
std::shared_ptr<Filter> makeBrightnessFilter();
std::shared_ptr<Filter> makeFullScreenBrightnessFilter();

}  // namespace vantrel::graphics
