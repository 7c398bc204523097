#include "platform/linux/round_float.h"

#include <cmath>

namespace vantrel::platform {

double roundFloat(float x) {
    const float shifted = x + 0.5f;
    // Truncating in floating point gives what an integer conversion gives for every value in
    // range, without the undefined conversion of values beyond it; + 0.0 turns -0 into 0.
    return std::trunc(static_cast<double>(shifted)) + 0.0;
}

}  // namespace vantrel::platform
