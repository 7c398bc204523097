#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "actors/particle_filter.h"
#include "actors/source.h"
#include "elements/catalog/apparatus_types.h"
#include "interface/interface_texture.h"
#include "interface/target_completion.h"
#include "interface_test.h"
#include "pages/level_description.h"
#include "ui/image.h"

namespace quillmere::test {
namespace {

using vantrel::graphics::GLTestWindow;
using vantrel::graphics::Pixel;

// The words the image files name the colour values by.
constexpr std::array<const char*, 7> kColourWords = {"red",    "green", "yellow", "blue",
                                                     "purple", "cyan",  "white"};

constexpr float kHueTolerance = 6.0f;
// Fewer pixels of a hue than this are a highlight or an edge, not the image's colour.
constexpr int kColourPixels = 20;

// The hue in degrees of a clearly coloured, lit pixel; none for greys, brass-dark and shadows.
std::optional<float> hueOf(const Pixel& pixel) {
    const float r = static_cast<float>(pixel.red) / 255.0f;
    const float g = static_cast<float>(pixel.green) / 255.0f;
    const float b = static_cast<float>(pixel.blue) / 255.0f;
    const float high = std::max({r, g, b});
    const float spread = high - std::min({r, g, b});
    if (high < 0.5f || spread / high < 0.45f) {
        return std::nullopt;
    }
    float hue = 0.0f;
    if (high == r) {
        hue = 60.0f * std::fmod((g - b) / spread + 6.0f, 6.0f);
    } else if (high == g) {
        hue = 60.0f * ((b - r) / spread + 2.0f);
    } else {
        hue = 60.0f * ((r - g) / spread + 4.0f);
    }
    return hue;
}

bool isWhite(const Pixel& pixel) {
    return std::min({pixel.red, pixel.green, pixel.blue}) > 230;
}

float hueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

float drawnHue(int colour) {
    const std::uint32_t rgba = particleColorRGBA(static_cast<ParticleColor>(colour));
    return *hueOf(Pixel{static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xFF),
                        static_cast<int>((rgba >> 8) & 0xFF), 255});
}

// How many pixels of the window show each colour value as its particles are drawn.
std::array<int, 8> colourPixelsOnScreen() {
    std::array<int, 8> counts{};
    for (int y = 0; y < GLTestWindow::size; ++y) {
        for (int x = 0; x < GLTestWindow::size; ++x) {
            const Pixel pixel = GLTestWindow::readPixel(x, y);
            counts[7] += isWhite(pixel) ? 1 : 0;
            const std::optional<float> hue = hueOf(pixel);
            for (int colour = 1; hue && colour <= 6; ++colour) {
                counts[colour] += hueDistance(*hue, drawnHue(colour)) <= kHueTolerance ? 1 : 0;
            }
        }
    }
    return counts;
}

// Whether the picture shows the colour value clearly, and more of it than of any other value.
testing::AssertionResult showsColour(const std::array<int, 8>& counts, int colour) {
    if (counts[colour] < kColourPixels) {
        return testing::AssertionFailure()
               << "only " << counts[colour] << " pixels of colour " << colour;
    }
    for (int other = 1; other <= 7; ++other) {
        // White shines in every highlight; only a coloured value can crowd out another.
        if (other != colour && other != 7 && counts[other] >= counts[colour]) {
            return testing::AssertionFailure() << counts[other] << " pixels of colour " << other
                                               << " against " << counts[colour] << " of " << colour;
        }
    }
    return testing::AssertionSuccess();
}

class ColourArtTest : public InterfaceTest {
  protected:
    static std::array<int, 8> colourPixelsOf(const std::string& file) {
        vantrel::ui::Image image(loadInterfaceTexture(file));
        drawIn2D(image);
        return colourPixelsOnScreen();
    }
};

// A charger's drops, drawn as the level draws liquid, and its stock icon show one hue.
TEST_F(ColourArtTest, AChargersIconShowsTheColourOfTheDropsItMakes) {
    int chargers = 0;
    for (const ApparatusType& type : apparatus_types::all()) {
        if (type.behaviour != ApparatusBehaviour::charger) {
            continue;
        }
        ++chargers;
        SCOPED_TRACE(std::string(type.name));
        auto level = makeLevel();
        level->loadImages();
        level->activate();
        level->getCamera().setZoom(2.0f);
        level->getCamera().setPosition(0.0f, 0.0f);
        level->getSource(static_cast<ParticleColor>(type.colour), state_liquid)
            ->emit(b2Vec2(0.0f, 0.0f));
        GLTestWindow::clear();
        level->draw();
        const std::optional<float> drops = hueOf(GLTestWindow::readPixel(32, 32));
        level->deactivate();
        ASSERT_TRUE(drops.has_value());
        EXPECT_LE(hueDistance(*drops, drawnHue(type.colour)), 1.0f);

        EXPECT_TRUE(showsColour(colourPixelsOf(apparatus_types::iconFile(type.name)), type.colour));
    }
    EXPECT_EQ(chargers, 6);
}

// Goal indicators and waste icons are named by the words of the colour bits ("green" is 2,
// drawn yellow); each shows the colour its value is drawn in.
TEST_F(ColourArtTest, GoalAndWasteIconsShowTheDrawnColourOfTheirValue) {
    for (const char* word : kColourWords) {
        const int colour = tav::scenes::particleColorByName(word);
        ASSERT_GE(colour, 1) << word;
        const std::string name(word);
        for (const std::string& file :
             {TargetCompletion::colourIndicatorFile(static_cast<std::uint8_t>(colour)),
              "ui_custom/object_goal_mini/" + name + "_indicator_39_0.png",
              "ui_custom/rare_icon/liquid_" + name + "_rare.png",
              "ui_custom/rare_icon/gas_" + name + "_rare.png",
              "ui_custom/rare_icon/solid_" + name + "_rare.png"}) {
            EXPECT_TRUE(showsColour(colourPixelsOf(file), colour)) << file;
        }
    }
}

}  // namespace
}  // namespace quillmere::test
