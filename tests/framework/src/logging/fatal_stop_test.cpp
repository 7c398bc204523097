#include "logging/fatal_stop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "logging/assertion.h"
#include "logging/last_words.h"

namespace vantrel::logging {
namespace {

void say(const char* words) {
    std::fprintf(stderr, "%s\n", words);
}

// An end at once says the last words of those still holding them, in the order they were
// registered, after its own line and before the status.
TEST(FatalStopTest, TheLastWordsOfTheirHoldersAreSaidBeforeTheEnd) {
    EXPECT_EXIT(
        {
            const LastWords first([] { say("first words"); });
            std::optional<LastWords> gone;
            gone.emplace([] { say("words of one gone"); });
            const LastWords second([] { say("second words"); });
            gone.reset();
            stopWithLine("Cannot go on: the test's fault");
        },
        testing::ExitedWithCode(1),
        "^\\[FATAL - [^\n]*\\] Cannot go on: the test's fault\nfirst words\nsecond words\n$");
    EXPECT_EXIT(
        {
            const LastWords words([] { say("the words"); });
            stopAtOnce(3);
        },
        testing::ExitedWithCode(3), "^the words\n$");
}

// A broken invariant is a FATAL end too; the abort follows the words.
TEST(FatalStopTest, AFailedAssertionSaysTheLastWordsBeforeItAborts) {
    EXPECT_DEATH(
        {
            const LastWords words([] { say("the words"); });
            VANTREL_ASSERT(1 + 1 == 3);
        },
        "\\] Assertion failed: 1 \\+ 1 == 3\nthe words\n$");
}

// Words that meet a fault of their own end the program there, without being said again.
TEST(FatalStopTest, AStopWithinTheLastWordsEndsTheProgramThere) {
    EXPECT_EXIT(
        {
            const LastWords words([] {
                say("the words begin");
                stopWithLine("Cannot go on: the words' own fault");
            });
            stopWithLine("Cannot go on: the test's fault");
        },
        testing::ExitedWithCode(1),
        "^\\[FATAL - [^\n]*\\] Cannot go on: the test's fault\nthe words begin\n"
        "\\[FATAL - [^\n]*\\] Cannot go on: the words' own fault\n$");
}

}  // namespace
}  // namespace vantrel::logging
