#pragma once

namespace tav::scenes {

// How the pause menu's effects slider shows a volume: the slider's value (0 to 100), the
// horizontal scale of its level bar, which never quite empties nor fills, and the angle of the
// cogs it turns (the middle cog turns the other way).
struct EffectsGauge {
    float sliderValue = 0.0f;
    float barScale = 0.0f;
    float cogAngle = 0.0f;
};

// The gauge for a slider position (the volume) from 0 to 1.
EffectsGauge effectsGaugeFor(float position);

}  // namespace tav::scenes
