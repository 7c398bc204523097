/*
 * Pure functions that place the level selection strip and its slider from the profile's reached
 * level and the plate width, plus the sum of a profile's best scores. Offsets are zero or negative
 * multiples of the plate width, and slider values are percentages of the content width.
 * sliderValueFor and offsetForSlider convert between the two, so an offset inside the content
 * width comes back unchanged. Arrow steps add or take one plate's share of the run from the slider
 * value and give none once it is at that end.
 */
#include "pages/level_strip.h"

#include <algorithm>

#include "pages/level_tally.h"
#include "profile/save_game_record.h"

namespace tav::scenes::level_strip {

namespace {

float clampSlider(float value) {
    return std::clamp(value, 0.0f, 100.0f);
}

// One plate's share of the slider's run.
float plateStep(float plateWidth, float contentWidth) {
    // Plate 200 over content 1000 gives 20 per step; with no content width one step is the whole
    // run.
    return contentWidth > 0.0f ? plateWidth / contentWidth * 100.0f : 100.0f;
}

}  // namespace

bool isUnlocked(int plateIndex, std::int32_t reachedLevel) {
    // A 0-based index against a 1-based level: reachedLevel 3 unlocks indices 0, 1 and 2, and
    // reachedLevel 0 or below unlocks none.
    return plateIndex < reachedLevel;
}

MedalImages medalImagesFor(std::int32_t medal) {
    // Silver (2) gives bronze and silver but not gold; anything at or above gold shows all three,
    // below bronze none.
    return {medal >= medal_bronze, medal >= medal_silver, medal >= medal_gold};
}

int openingLevel(std::int32_t reachedLevel) {
    return std::min(reachedLevel, kLastLevel);
}

float contentWidth(int levels, float plateWidth) {
    // Levels minus one plates: 60 levels of 200 give 11800; zero or one level gives 0.
    return static_cast<float>(std::max(levels - 1, 0)) * plateWidth;
}

float openingOffset(std::int32_t reachedLevel, int levels, float plateWidth) {
    // reachedLevel 5 gives 4 plates passed and offset -800 for plate 200; a level of 0 or below
    // opens at 0, and one past the end opens at the last plate.
    const int passed = std::clamp(reachedLevel - 1, 0, std::max(levels - 1, 0));
    return -static_cast<float>(passed) * plateWidth;
}

float sliderValueFor(float offset, float contentWidth) {
    // Offset -2950 over 11800 gives 25; zero content width gives 0 instead of dividing by zero.
    return contentWidth > 0.0f ? clampSlider(-offset / contentWidth * 100.0f) : 0.0f;
}

std::optional<Scroll> scrollToShow(int level, float stripOffset, float plateWidth,
                                   float contentWidth) {
    // The slot of the level's plate counted from the strip's left edge.
    const int slot = level + static_cast<int>(stripOffset / plateWidth);
    if (slot < 4)
        return std::nullopt;
    // Level 9, offset -800, plate 200: slot 5, new offset -1400, which puts that plate in slot 2.
    const float offset = stripOffset - static_cast<float>(slot - 2) * plateWidth;
    return Scroll{offset, sliderValueFor(offset, contentWidth)};
}

std::optional<float> stepRight(float sliderValue, float plateWidth, float contentWidth) {
    if (sliderValue >= 100.0f)
        return std::nullopt;
    return clampSlider(sliderValue + plateStep(plateWidth, contentWidth));
}

std::optional<float> stepLeft(float sliderValue, float plateWidth, float contentWidth) {
    if (sliderValue <= 0.0f)
        return std::nullopt;
    return clampSlider(sliderValue - plateStep(plateWidth, contentWidth));
}

float offsetForSlider(float sliderValue, float contentWidth) {
    // Slider 25 over 11800 gives -2950, the inverse of sliderValueFor.
    return -(sliderValue / 100.0f) * contentWidth;
}

std::int64_t totalScore(const SaveGameProfile& profile) {
    // Clamped to 0..kLevelSlots, so a negative reached level sums nothing; the sum is 64-bit so
    // many 32-bit bests cannot overflow it.
    const int reached = std::clamp(profile.reachedLevel, 0, kLevelSlots);
    std::int64_t total = 0;
    for (int i = 0; i < reached; ++i)
        total += profile.levels[i].bestScore;
    return total;
}

}  // namespace tav::scenes::level_strip
