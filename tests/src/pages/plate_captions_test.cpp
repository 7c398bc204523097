#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "fonts/text_line.h"
#include "graphics/texture.h"
#include "profile/language_code.h"
#include "src/front_end_fixture.h"
#include "ui/current_language.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/text_manager.h"
#include "ui/ui_scene.h"

namespace tav::test {
namespace {

// The pause menu's captions in each language, over the game's own text lists and fonts.
class PlateCaptionsTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        preparePages();
    }

    void speak(std::uint32_t language) {
        vantrel::ui::currentLanguage = language;
        resources_->setLanguageFolder(std::string(languageCode(language)));
        vantrel::ui::TextManager::instance().reload();
    }
};

// The ink of a laid-out caption, from the top of its highest glyph to the foot of its lowest,
// in the label's own pixels.
struct Ink {
    int top = INT_MAX;
    int bottom = INT_MIN;
};

Ink inkOf(const vantrel::ui::Label& label) {
    Ink ink;
    for (const vantrel::graphics::TextLine* line = label.getLines(); line != nullptr;
         line = line->next.get()) {
        for (const vantrel::graphics::GlyphEntry* entry = line->first; entry != nullptr;
             entry = entry->next) {
            if (entry->glyph->texture == nullptr) {
                continue;
            }
            ink.top = std::min(ink.top, static_cast<int>(entry->y));
            ink.bottom = std::max(ink.bottom, entry->y + entry->glyph->yMax - entry->glyph->yMin);
        }
    }
    return ink;
}

// Every caption's ink stands on its plate's middle, and a Japanese or Chinese caption's ink is as
// tall as a Latin line's capitals and descenders (15 pixels), not a size smaller.
TEST_F(PlateCaptionsTest, ACaptionSitsOnItsPlatesMiddleInEveryScript) {
    const char* const captions[][2] = {
        {"resume_lb", "resume_bt_bg"},
        {"restart_lb", "restart_bt_bg"},
        {"main_menu_lb", "main_menu_bt_bg"},
    };
    // English, German, Russian, Japanese, Chinese.
    for (const std::uint32_t language : {0u, 2u, 5u, 6u, 7u}) {
        speak(language);
        vantrel::ui::UIScene page("ui/pause_menu/pause_menu.xml");
        page.activate();
        for (const auto& [labelName, plateName] : captions) {
            SCOPED_TRACE(std::string(languageCode(language)) + " " + labelName);
            const auto* label = dynamic_cast<vantrel::ui::Label*>(page.getElement(labelName));
            const auto* plate = dynamic_cast<vantrel::ui::Image*>(page.getElement(plateName));
            ASSERT_NE(label, nullptr);
            ASSERT_NE(plate, nullptr);
            ASSERT_NE(plate->getTexture(), nullptr);
            const Ink ink = inkOf(*label);
            ASSERT_LT(ink.top, ink.bottom);
            const float inkMiddle = label->getY() + static_cast<float>(ink.top + ink.bottom) * 0.5f;
            const float plateMiddle = plate->getY() + plate->getTexture()->imageHeight * 0.5f;
            EXPECT_NEAR(inkMiddle, plateMiddle, 3.0f);
            if (language == 6 || language == 7) {
                EXPECT_GE(ink.bottom - ink.top, 15);
            }
        }
        page.deactivate();
    }
}

}  // namespace
}  // namespace tav::test
