/*
 * Normalises the progress a scene feeds in, then runs begin once on the first real change and
 * apply on every change.
 */
#include "animations/i_animation.h"

#include <cmath>

namespace vantrel::animation {

void IAnimation::setProgress(float progress) {
    if (progress > 1.0f || progress < 0.0f) {
        if (looping_) {
            // A looping 2.25 becomes 0.25 and -0.25 becomes 0.75, since floor rounds down.
            progress -= std::floor(progress);
        } else {
            progress = progress > 1.0f ? 1.0f : 0.0f;
        }
    }
    // A first call with 0 matches the starting progress, so it neither begins nor applies.
    if (progress == progress_) {
        return;
    }
    progress_ = progress;
    if (beginPending_) {
        beginPending_ = false;
        begin();
    }
    apply();
}

}  // namespace vantrel::animation
