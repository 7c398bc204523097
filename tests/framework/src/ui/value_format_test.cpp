/*
 * Checks formatNumber and formatText, which put one integer or one string into a translated format
 * and return no value when they refuse the format. Only a single bare conversion passes: %d, %i or
 * %u for numbers, or %s for text. Plain text and %% also pass. %u shows -1 as 4294967295.
 */
#include "ui/value_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantrel::ui {
namespace {

// One row: the format, the number to insert, and the text expected, or nullopt when the format is
// refused.
struct NumberCase {
    std::u16string format;
    std::int32_t value;
    std::optional<std::u16string> text;
};

TEST(ValueFormatTest, OneIntegerConversionTakesTheNumber) {
    const NumberCase cases[] = {
        {u"%d", 7, u"7"},
        {u"Niveau %i", -12, u"Niveau -12"},
        {u"%u", -1, u"4294967295"},
        {u"\u00e9tape %d / 60", 5, u"\u00e9tape 5 / 60"},
        {u"100%% of %d", 3, u"100% of 3"},
        {u"no number", 3, u"no number"},
        // Anything a translation might hold that printf would misread is refused.
        {u"%s", 7, std::nullopt},
        {u"%d of %d", 7, std::nullopt},
        {u"%02d", 7, std::nullopt},
        {u"%n", 7, std::nullopt},
        {u"50%", 7, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(formatNumber(c.format, c.value), c.text);
    }
}

// The inserted text is not read as a format, so "%d" comes out as is. formatText refuses an
// integer conversion and a second %s.
TEST(ValueFormatTest, OneTextConversionTakesTheText) {
    EXPECT_EQ(formatText(u"Created %s", u"2024-05-01"), u"Created 2024-05-01");
    EXPECT_EQ(formatText(u"%s%%", u"%d"), u"%d%");
    EXPECT_EQ(formatText(u"%d", u"x"), std::nullopt);
    EXPECT_EQ(formatText(u"%s %s", u"x"), std::nullopt);
}

// A 600-character result is cut down to kMaxFormattedCharacters characters.
TEST(ValueFormatTest, LongResultsAreCut) {
    const std::u16string longText(600, u'x');
    EXPECT_EQ(formatText(u"%s", longText)->size(), kMaxFormattedCharacters);
}

}  // namespace
}  // namespace vantrel::ui
