/*
 * Checks Log<Policy>, whose get(level, file, line) gives a stream. The text written to it goes to
 * Policy::output as one newline-ended line with the prefix "[LEVEL - buildTimeStamp - name:line]
 * ". Also covers levelName, the buildTimeStamp, formatDateTime and nowTime formats, and
 * VANTREL_ASSERT logging at FATAL before it aborts.
 */
#include "logging/log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "logging/assertion.h"

namespace vantrel::logging {
namespace {

// Output is static so Log can call it without an instance; the captured lines outlive each test,
// so SetUp clears them.
struct CapturingPolicy {
    static inline std::vector<std::string> lines;
    static void output(const std::string& line) { lines.push_back(line); }
};

class LogTest : public testing::Test {
  protected:
    void SetUp() override { CapturingPolicy::lines.clear(); }
};

TEST_F(LogTest, PrefixHasLevelStampBaseNameAndLine) {
    // The path is cut after its last '/', leaving only name.cpp in the prefix.
    Log<CapturingPolicy>().get(logERROR, "framework/src/fonts/name.cpp", 172) << "abc";
    ASSERT_EQ(CapturingPolicy::lines.size(), 1u);
    EXPECT_EQ(CapturingPolicy::lines[0],
              std::string("[ERROR - ") + buildTimeStamp + " - name.cpp:172] abc\n");
}

TEST_F(LogTest, PathWithoutSlashIsPrintedWhole) {
    // Only '/' counts as a separator, so a backslash path is kept whole.
    Log<CapturingPolicy>().get(logWARNING, "dir\\sub\\name.cpp", 9) << "x";
    EXPECT_EQ(CapturingPolicy::lines.at(0),
              std::string("[WARNING - ") + buildTimeStamp + " - dir\\sub\\name.cpp:9] x\n");
}

TEST_F(LogTest, LevelNames) {
    // Levels 1 to 4 have names; 0, 5 and negative values all map to UNKNOWN.
    const std::pair<int, const char*> cases[] = {{1, "INFO"},    {2, "WARNING"}, {3, "ERROR"},
                                                 {4, "FATAL"},   {0, "UNKNOWN"}, {5, "UNKNOWN"},
                                                 {-1, "UNKNOWN"}};
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(levelName(level), name) << level;
    }
}

TEST_F(LogTest, LongMessageLeavesWholeInOneLine) {
    // 5000 characters check that the message is neither cut nor split across several output calls.
    const std::string message(5000, 'q');
    Log<CapturingPolicy>().get(logINFO, "a/b.cpp", 1) << message;
    ASSERT_EQ(CapturingPolicy::lines.size(), 1u);
    EXPECT_NE(CapturingPolicy::lines[0].find(message + "\n"), std::string::npos);
}

TEST_F(LogTest, BuildTimeStampHasTheCompilerForm) {
    // Weekday and month as three letters, a space-padded day, the time, then a four-digit year.
    EXPECT_TRUE(std::regex_match(
        buildTimeStamp,
        std::regex(R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4})")));
}

TEST_F(LogTest, DateTimeIsZeroPadded) {
    std::tm morning{};
    morning.tm_year = 2012 - 1900;
    // tm_mon counts from 0 and tm_year from 1900, so these give March 2012; each single-digit
    // field is printed with a leading zero.
    morning.tm_mon = 2;
    morning.tm_mday = 3;
    morning.tm_hour = 7;
    morning.tm_min = 5;
    morning.tm_sec = 9;
    EXPECT_EQ(formatDateTime(morning), "2012-03-03 07:05:09");
}

TEST_F(LogTest, NowTimeHasTheDateTimeForm) {
    EXPECT_TRUE(std::regex_match(nowTime(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
}

TEST(AssertionDeathTest, LogsConditionAtFatalAndAborts) {
    const int count = 0;
    // The message carries the condition's source text and this file's base name.
    EXPECT_DEATH(VANTREL_ASSERT(count > 0),
                 R"(\[FATAL - .* - log_test\.cpp:[0-9]+\] Assertion failed: count > 0)");
}

}  // namespace
}  // namespace vantrel::logging
