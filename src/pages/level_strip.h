#pragma once

#include <cstdint>
#include <optional>

struct SaveGameProfile;

namespace tav::scenes {

// Where the level selection page puts its strip of level plates and its slider. The strip's
// offset is zero or negative; the slider runs from 0 to 100 over the 60 levels.
namespace level_strip {

inline constexpr int kLastLevel = 60;
// One press of an arrow under the strip, in slider units.
inline constexpr float kArrowStep = 1.7255f;

// Whether the plate of the level at that 0-based index can be played.
bool isUnlocked(int plateIndex, std::int32_t reachedLevel);

// Which of a category's three medal images a plate shows: a medal shows its own image and every
// lower one.
struct MedalImages {
    bool bronze = false;
    bool silver = false;
    bool gold = false;
};
MedalImages medalImagesFor(std::int32_t medal);

// The level whose panel the page opens on: the reached level, or the last once all are done.
int openingLevel(std::int32_t reachedLevel);

// The strip's offset and the slider's value when the page opens; every level done puts the strip
// at its end.
float openingOffset(std::int32_t reachedLevel, float contentWidth);
float openingSliderValue(std::int32_t reachedLevel);

// Where the strip scrolls while the panel moves to a level, when the level's plate stands too far
// right (fourth slot or later) for the panel to open beside it; none otherwise.
struct Scroll {
    float offset = 0.0f;
    float sliderValue = 0.0f;
};
std::optional<Scroll> scrollToShow(int level, float stripOffset, float plateWidth);

// The slider's value after an arrow press; none when it is already at that end.
std::optional<float> stepRight(float sliderValue);
std::optional<float> stepLeft(float sliderValue);

// The strip's offset for a slider value.
float offsetForSlider(float sliderValue, float contentWidth);

// The sum of the profile's best scores over the levels it has reached.
std::int64_t totalScore(const SaveGameProfile& profile);

}  // namespace level_strip

}  // namespace tav::scenes
