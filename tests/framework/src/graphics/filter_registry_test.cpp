/*
 * Tests the name lookup of FilterManager::getFilter. Each known lowercase name yields its own
 * filter class, and any other name, whether differently cased or empty, yields the one shared
 * default object. The two brightness kinds come back as a new object on each call, so one caller's
 * setting never reaches another.
 */
#include "graphics/filter_registry.h"

#include <gtest/gtest.h>

#include <memory>

#include "graphics/filters.h"

namespace vantrel::graphics {
namespace {

TEST(FilterRegistryTest, EveryNameMakesItsKind) {
    EXPECT_NE(dynamic_cast<SimpleFilter*>(FilterManager::getFilter("default").get()), nullptr);
    EXPECT_NE(dynamic_cast<GrayscaleFilter*>(FilterManager::getFilter("grayscale").get()), nullptr);
    EXPECT_NE(dynamic_cast<LightenFilter*>(FilterManager::getFilter("lighten").get()), nullptr);
    EXPECT_NE(dynamic_cast<BrightnessFilter*>(FilterManager::getFilter("brightness").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<FullScreenBrightnessFilter*>(
                  FilterManager::getFilter("fullscreenbrightness").get()),
              nullptr);
}

TEST(FilterRegistryTest, UnknownAndMiscasedNamesGiveTheSharedDefault) {
    const auto fallback = FilterManager::getFilter("default");
    // Pointer equality with the default's result shows that the very same shared object comes
    // back.
    EXPECT_EQ(FilterManager::getFilter("unknown"), fallback);
    EXPECT_EQ(FilterManager::getFilter("Grayscale"), fallback);
    EXPECT_EQ(FilterManager::getFilter(""), fallback);
}

TEST(FilterRegistryTest, StatelessKindsAreSharedAndBrightnessKindsAreNew) {
    EXPECT_EQ(FilterManager::getFilter("grayscale"), FilterManager::getFilter("grayscale"));
    EXPECT_EQ(FilterManager::getFilter("lighten"), FilterManager::getFilter("lighten"));
    for (const char* name : {"brightness", "fullscreenbrightness"}) {
        const auto first = FilterManager::getFilter(name);
        const auto second = FilterManager::getFilter(name);
        EXPECT_NE(first, second) << name;
    }
    // Setting 0.8 on one brightness filter leaves a later one at its starting 1.0, which proves
    // the two are separate objects.
    auto first = std::static_pointer_cast<BrightnessFilter>(FilterManager::getFilter("brightness"));
    first->brightness = 0.8f;
    const auto second =
        std::static_pointer_cast<BrightnessFilter>(FilterManager::getFilter("brightness"));
    EXPECT_EQ(second->brightness, 1.0f);
}

}  // namespace
}  // namespace vantrel::graphics
