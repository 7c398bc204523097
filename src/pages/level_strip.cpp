#include "pages/level_strip.h"

#include <algorithm>

#include "pages/level_tally.h"
#include "profile/save_game_record.h"

namespace tav::scenes::level_strip {

namespace {

float clampSlider(float value) {
    return std::clamp(value, 0.0f, 100.0f);
}

float fractionOfLevels(int levels) {
    return static_cast<float>(levels) / static_cast<float>(kLastLevel);
}

}  // namespace

bool isUnlocked(int plateIndex, std::int32_t reachedLevel) {
    return plateIndex < reachedLevel;
}

MedalImages medalImagesFor(std::int32_t medal) {
    return {medal >= medal_bronze, medal >= medal_silver, medal >= medal_gold};
}

int openingLevel(std::int32_t reachedLevel) {
    return std::min(reachedLevel, kLastLevel);
}

float openingOffset(std::int32_t reachedLevel, float contentWidth) {
    return -fractionOfLevels(reachedLevel - 1) * contentWidth;
}

float openingSliderValue(std::int32_t reachedLevel) {
    return clampSlider(fractionOfLevels(reachedLevel - 1) * 100.0f);
}

std::optional<Scroll> scrollToShow(int level, float stripOffset, float plateWidth) {
    // The slot of the level's plate counted from the strip's left edge.
    const int slot = level + static_cast<int>(stripOffset / plateWidth);
    if (slot < 4)
        return std::nullopt;
    return Scroll{stripOffset - static_cast<float>(slot - 2) * plateWidth,
                  clampSlider(fractionOfLevels(level - 2) * 100.0f)};
}

std::optional<float> stepRight(float sliderValue) {
    if (sliderValue >= 100.0f)
        return std::nullopt;
    return clampSlider(sliderValue + kArrowStep);
}

std::optional<float> stepLeft(float sliderValue) {
    if (sliderValue <= 0.0f)
        return std::nullopt;
    return clampSlider(sliderValue - kArrowStep);
}

float offsetForSlider(float sliderValue, float contentWidth) {
    return -(sliderValue / 100.0f) * contentWidth;
}

std::int64_t totalScore(const SaveGameProfile& profile) {
    const int reached = std::clamp(profile.reachedLevel, 0, kLevelSlots);
    std::int64_t total = 0;
    for (int i = 0; i < reached; ++i)
        total += profile.levels[i].bestScore;
    return total;
}

}  // namespace tav::scenes::level_strip
