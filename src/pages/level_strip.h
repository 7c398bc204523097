#pragma once

#include <cstdint>
#include <optional>

struct SaveGameProfile;

namespace tav::scenes {

// Where the level selection page puts its strip of level plates and its slider. The strip's
// offset is zero or negative; it opens a whole number of plates in, so that no sliver of a plate
// shows at its left edge, and an arrow moves it one plate. The slider runs from 0 to 100 over the
// content width, and its knob always stands where the strip is.
namespace level_strip {

inline constexpr int kLastLevel = 60;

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

// How far the strip scrolls: at its end the last level's plate stands at its left edge.
float contentWidth(int levels, float plateWidth);

// The strip's offset when the page opens: the opening level's plate at the strip's left edge,
// whatever the level, so that its panel opens at the same place.
float openingOffset(std::int32_t reachedLevel, int levels, float plateWidth);

// The slider's value that shows the strip at that offset.
float sliderValueFor(float offset, float contentWidth);

// Where the strip scrolls while the panel moves to a level, when the level's plate stands too far
// right (fourth slot or later) for the panel to open beside it; none otherwise.
struct Scroll {
    float offset = 0.0f;
    float sliderValue = 0.0f;
};
std::optional<Scroll> scrollToShow(int level, float stripOffset, float plateWidth,
                                   float contentWidth);

// The slider's value after an arrow press, one plate further; none when it is already at that
// end.
std::optional<float> stepRight(float sliderValue, float plateWidth, float contentWidth);
std::optional<float> stepLeft(float sliderValue, float plateWidth, float contentWidth);

// The strip's offset for a slider value.
float offsetForSlider(float sliderValue, float contentWidth);

// The sum of the profile's best scores over the levels it has reached.
std::int64_t totalScore(const SaveGameProfile& profile);

}  // namespace level_strip

}  // namespace tav::scenes
