#include "ui/current_language.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

// Nothing has chosen a language yet when the program starts: English.
TEST(CurrentLanguageTest, IsEnglishUntilTheGameSetsIt) {
    EXPECT_EQ(currentLanguage.load(), 0u);
}

}  // namespace
}  // namespace vantrel::ui
