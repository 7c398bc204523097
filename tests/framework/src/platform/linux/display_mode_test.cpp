/*
 * Tests display-mode choice and listing against a fixed list of modes instead of a real display.
 * ModeList serves the modes it is given through DisplayModeProvider, and mode builds a record of a
 * given size and rate. Each ChoiceCase pairs a desktop size and an offered list with the size
 * expected back. The remaining tests cover the table of supported sizes, how listing counts and
 * writes modes, and when a size counts as offered.
 */
#include "platform/linux/display_mode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vantrel::platform {
namespace {

class ModeList final : public DisplayModeProvider {
  public:
    explicit ModeList(std::vector<DisplayMode> modes) : modes_(std::move(modes)) {}
    // The span views modes_, so it stays usable only while this ModeList lives; each call below
    // keeps the list alive for its full expression.
    std::span<const DisplayMode> modes() const override { return modes_; }

  private:
    std::vector<DisplayMode> modes_;
};

DisplayMode mode(float width, float height, std::uint16_t refreshRate) {
    return {width, height, refreshRate, 24, 1};
}

struct ChoiceCase {
    std::string name;
    float desktopWidth;
    float desktopHeight;
    std::vector<DisplayMode> offered;
    float width;
    float height;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class ChooseDisplayModeTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseDisplayModeTest, PicksTheExpectedMode) {
    const ChoiceCase& c = GetParam();
    // chooseDisplayMode writes its pick into chosen, and only the width and height are checked.
    DisplayMode chosen;
    chooseDisplayMode(chosen, c.desktopWidth, c.desktopHeight, ModeList(c.offered));
    EXPECT_EQ(chosen.width, c.width);
    EXPECT_EQ(chosen.height, c.height);
}

// Some cases share a desktop size and differ only in what is offered. A 1920 x 1200 desktop
// expects 1280 x 720 when that size is offered at 60 Hz, but 1024 x 768 when it is offered only at
// 59 Hz. Likewise, 2048 x 1152 expects 1920 x 1080 only at 60 Hz, and a 0 x 0 desktop still ends
// at 1344 x 756.
INSTANTIATE_TEST_SUITE_P(
    Desktops, ChooseDisplayModeTest,
    testing::Values(
        // A supported desktop is kept whatever the display offers.
        ChoiceCase{"ExactModeAtAnotherFrequency", 1920, 1080, {mode(1920, 1080, 50)}, 1920, 1080},
        ChoiceCase{"ExactModeNotListed", 1344, 756, {}, 1344, 756},
        // 16:10 at exactly 1920 wide.
        ChoiceCase{"WideExactly1920Offered", 1920, 1200, {mode(1280, 720, 60)}, 1280, 720},
        ChoiceCase{"WideExactly1920OnlyAt59Hz", 1920, 1200, {mode(1280, 720, 59)}, 1024, 768},
        // 4:3.
        ChoiceCase{"FourThirdsBelow2560Offered",
                   1600,
                   1200,
                   {mode(800, 600, 60), mode(1280, 1024, 60)},
                   1280,
                   1024},
        ChoiceCase{"FourThirdsBelow2560NotOffered", 1600, 1200, {mode(1600, 1200, 60)}, 1024, 768},
        ChoiceCase{"FourThirdsExactly2560", 2560, 1920, {mode(1280, 1024, 60)}, 1024, 768},
        ChoiceCase{"FourThirdsAbove2560", 3200, 2400, {mode(2560, 1440, 60)}, 2560, 1440},
        // Other aspects, by width.
        ChoiceCase{"WideAbove1920Offered", 2048, 1152, {mode(1920, 1080, 60)}, 1920, 1080},
        ChoiceCase{"WideAbove1920NotOffered", 2048, 1152, {mode(1920, 1080, 75)}, 1024, 768},
        ChoiceCase{"WideBelow1600", 1366, 768, {mode(1344, 756, 60)}, 1344, 756},
        ChoiceCase{"WideFrom1600", 1600, 1024, {mode(1600, 900, 60)}, 1600, 900},
        ChoiceCase{"WideFrom1680", 1680, 1200, {mode(1680, 1050, 60)}, 1680, 1050},
        ChoiceCase{"NoDesktopSize", 0, 0, {mode(1344, 756, 60)}, 1344, 756}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(SupportedModesTest, IndexFindsExactSizesAndOtherDesktopsMapToATableEntry) {
    // Exact sizes give their table index, such as 1024 x 768 at 0 and 2560 x 1440 at 8; sizes not
    // in the table, including 1024 x 768 turned on its side, give -1.
    EXPECT_EQ(supportedModeIndex(1024, 768), 0);
    EXPECT_EQ(supportedModeIndex(1440, 900), 4);
    EXPECT_EQ(supportedModeIndex(2560, 1440), 8);
    EXPECT_EQ(supportedModeIndex(1366, 768), -1);
    EXPECT_EQ(supportedModeIndex(768, 1024), -1);

    const Size kept = supportedModeFor(1440, 900);
    EXPECT_EQ(kept.width, 1440.0f);
    EXPECT_EQ(kept.height, 900.0f);
    // Whether the display offers it plays no part.
    const Size mapped = supportedModeFor(2048, 1152);
    EXPECT_EQ(mapped.width, 1920.0f);
    EXPECT_EQ(mapped.height, 1080.0f);
}

TEST(DisplayModesTest, CountIncludesEveryFrequencyButOnly60HzModesAreWritten) {
    const ModeList display(
        {mode(800, 600, 75), mode(1024, 768, 60), mode(1280, 720, 50), mode(1920, 1080, 60)});
    // The count covers all four listed modes, and the array is sized to it, though only the two 60
    // Hz modes get written.
    const std::uint32_t count = getDisplayModeCount(display);
    EXPECT_EQ(count, 4u);

    std::vector<DisplayMode> modes(count);
    ASSERT_EQ(getDisplayModes(display, modes), 2u);
    EXPECT_EQ(modes[0].width, 1024.0f);
    EXPECT_EQ(modes[1].width, 1920.0f);
    EXPECT_EQ(modes[1].height, 1080.0f);
    EXPECT_EQ(modes[1].refreshRate, 60);
    EXPECT_EQ(modes[1].valid, 1);
    // modes[2] was never written, so its default valid stays 0.
    EXPECT_EQ(modes[2].valid, 0);
}

TEST(DisplayModesTest, StopsAtTheArraysCapacity) {
    const ModeList display({mode(800, 600, 60), mode(1024, 768, 60), mode(1280, 720, 60)});
    std::vector<DisplayMode> modes(2);
    // With room for two records, writing stops after 800 x 600 and 1024 x 768, and 1280 x 720 is
    // left out.
    EXPECT_EQ(getDisplayModes(display, modes), 2u);
    EXPECT_EQ(modes[1].width, 1024.0f);
}

TEST(DisplayModesTest, RecordsWrittenAreMarkedValid) {
    DisplayMode listed = mode(1024, 768, 60);
    listed.valid = 0;
    DisplayMode written;
    // A span over one record gives the listing a capacity of one.
    ASSERT_EQ(getDisplayModes(ModeList({listed}), std::span(&written, 1)), 1u);
    EXPECT_EQ(written.valid, 1);
}

TEST(DisplayModesTest, ASizeIsOfferedWhenListedAtAnyFrequency) {
    const ModeList display({mode(1280, 1024, 60), mode(1920, 1080, 50)});
    EXPECT_TRUE(offersSize(display, {1280.0f, 1024.0f}));
    EXPECT_TRUE(offersSize(display, {1920.0f, 1080.0f}));
    EXPECT_FALSE(offersSize(display, {1280.0f, 720.0f}));
    // Width and height must both match, so 1024 x 1280 is not 1280 x 1024.
    EXPECT_FALSE(offersSize(display, {1024.0f, 1280.0f}));
    // An empty list offers no size.
    EXPECT_FALSE(offersSize(ModeList({}), {1024.0f, 768.0f}));
}

}  // namespace
}  // namespace vantrel::platform
