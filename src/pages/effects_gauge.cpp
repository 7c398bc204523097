/*
 * Maps a volume from 0 to 1 onto the gauge: 0 gives bar scale 0.05, and 1 gives 0.95.
 */
#include "pages/effects_gauge.h"

namespace tav::scenes {

EffectsGauge effectsGaugeFor(float position) {
    return {position * 100.0f, position - (position - 0.5f) * 0.1f, 360.0f * position};
}

}  // namespace tav::scenes
