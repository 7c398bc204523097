/*
 * Drives the options page through the MenuPagesTest machine. Each test enters the page, taps
 * arrows, sliders and buttons or sends keys, and runs frames. It then checks what was saved in
 * save_ and on disk, which display mode was set, which requests were made and which page ended on
 * top. Offered modes, the current display mode and saved indices are set before entering, since
 * the page reads them on entry. Layout checks compare rectangles built from positions, anchors and
 * texture sizes, and the last language check walks the glyphs of every language label.
 */
#include "pages/option_menu_scene.h"

#include <fstream>
#include <iterator>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "engine/resources/resource_manager.h"
#include "fonts/glyph_info.h"
#include "fonts/text_line.h"
#include "graphics/texture.h"
#include "math/rect.h"
#include "profile/language_code.h"
#include "src/pages/menu_pages_fixture.h"
#include "ui/current_language.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/slider.h"
#include "ui/text_manager.h"
#include "ui/ui_root.h"

namespace tav::test {
namespace {

using vantrel::audio::AudioSourceState;

class OptionMenuSceneTest : public MenuPagesTest {
  protected:
    scenes::OptionMenuScene& page() { return options_->scene(); }
    // Opens the page over the main menu and runs 36 frames before any check.
    void enter() {
        open("menu_group::option_menu");
        run(0.6);
    }
    // Reads the whole save file as bytes, to compare the disk before and after an action.
    std::string savedFile() const {
        std::ifstream in(save_->path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Opacity stands for visibility here: 1 for the selected label, 0 for the others.
    float shown(const char* label) { return page().widget(label).getOpacity(); }
    // Arrow buttons are tapped 32 px in from their position rather than the default 8.
    void tapArrow(const char* name) { tap(page().button(name), 32.0f, 32.0f); }

    // Where a widget covers the screen: a centred cog around its position, anything else from it.
    vantrel::math::Rect areaOf(const vantrel::engine::Node& node,
                               const vantrel::graphics::Texture& texture) const {
        // Subtracting the anchor turns the anchored position into the top-left corner. For
        // example, a 64 px texture anchored at 32, 32 and placed at 100, 100 covers 68 to 132 on
        // each axis.
        const auto at = node.getWorldPosition();
        return {at.x - node.getAnchorX(), at.y - node.getAnchorY(),
                static_cast<float>(texture.imageWidth), static_cast<float>(texture.imageHeight)};
    }
    static bool meet(const vantrel::math::Rect& a, const vantrel::math::Rect& b) {
        // The comparisons are strict, so rectangles that only share an edge do not meet: x 0 width
        // 10 against x 10 gives 10 < 10, which is false.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
};

TEST_F(OptionMenuSceneTest, ApplyWithNothingChangedOnlyClicks) {
    enter();
    // An apply with nothing changed must leave these bytes identical and post no request over the
    // next 30 frames.
    const std::string before = savedFile();
    tap(page().button("apply_bt"), 40.0f, 30.0f);
    EXPECT_EQ(page().clickSound()->getState(), AudioSourceState::playing);
    EXPECT_TRUE(run(0.5).empty());
    EXPECT_EQ(savedFile(), before);
    EXPECT_EQ(top(), "option_menu");
}

TEST_F(OptionMenuSceneTest, ANewLanguageRebuildsThePageAfterTheTapAndIsSaved) {
    enter();
    // Kept to check that a language change rewrites only the language in the save.
    const float music = save_->options.musicVolume;
    // One step right from language 0 selects language 1, whose label is fr_lb.
    tapArrow("language_arrow_right_bt");
    EXPECT_EQ(shown("fr_lb"), 1.0f);
    EXPECT_EQ(shown("en_lb"), 0.0f);
    // The tap's release is what runs apply: the rebuild must wait for the update.
    tap(page().button("apply_bt"), 40.0f, 30.0f);
    EXPECT_EQ(page().clickSound()->getState(), AudioSourceState::playing);
    // A single frame runs the rebuild; with the size unchanged it posts nothing.
    EXPECT_TRUE(run(1.0 / 60.0).empty()) << "same size: no question";
    EXPECT_EQ(page().getCapturedWidget(), nullptr) << "the rebuild drops the pressed widget";
    EXPECT_EQ(vantrel::ui::currentLanguage, 1u);
    EXPECT_EQ(save_->options.languageIndex, 1u);
    EXPECT_EQ(shown("fr_lb"), 1.0f) << "the fresh page shows the saved language";
    // The page itself never asks for the button's caption: found as the scene finds any widget.
    const auto& label = page().requireElementOf<vantrel::ui::Label>("apply_lb", "label");
    EXPECT_EQ(label.getText(), u"Appliquer");
    // A second save object read from the same folder shows the language was written to disk, not
    // just kept in memory.
    SaveGame reread(
        {.folder = std::filesystem::path(save_->path()).parent_path().string() + "/",
         .findResource = [this](const std::string& n) { return resources_->getResource(n); },
         .windowSize =
             [] {
                 return vantrel::platform::Size{1024.0f, 768.0f};
             },
         .now = [] { return std::string(); }});
    reread.read();
    EXPECT_EQ(reread.options.languageIndex, 1u);
    EXPECT_EQ(reread.options.musicVolume, music);
    // A release after the rebuild reaches nothing that was deleted.
    vantrel::input::InputEvent release{.type = vantrel::input::kPointerEnded};
    fsm_.handleEvent(release);
}

TEST_F(OptionMenuSceneTest, ANewLanguageAndSizeSaveTheLanguageThenAskAboutTheSize) {
    // With 1024 x 768 from SetUp and this mode offered, the arrows move between size 0 and size 7.
    offered_.add(1920.0f, 1080.0f);
    enter();
    tapArrow("language_arrow_left_bt");
    EXPECT_EQ(page().selectedLanguage(), 7) << "0 wraps to 7";
    tapArrow("screen_resolution_arrow_right_bt");
    EXPECT_EQ(page().selectedResolution(), 7);
    tap(page().button("apply_bt"), 40.0f, 30.0f);
    // Unlike an apply with nothing changed, this one leaves the click sound not playing.
    EXPECT_NE(page().clickSound()->getState(), AudioSourceState::playing);
    // In one frame the language is saved, the new mode is set and the question is pushed.
    const auto made = run(1.0 / 60.0);
    EXPECT_EQ(save_->options.languageIndex, 7u);
    EXPECT_EQ(namesOf(made),
              std::vector<std::string>{"push yes_no_confirm_screen_resolution_menu"});
    ASSERT_FALSE(displayModes_.empty());
    EXPECT_EQ(displayModes_.back().width, 1920.0f);
    EXPECT_EQ(displayModes_.back().refreshRate, 60);
    // The offsets that centre the 1024 x 768 page are (1920 - 1024) / 2 = 448 and (1080 - 768) / 2
    // = 156.
    EXPECT_EQ(page().getUIRoot().getPosition().x, 448.0f) << "re-centred on the new screen";
    EXPECT_EQ(page().getUIRoot().getPosition().y, 156.0f);
    EXPECT_EQ(shown("w_1920x1080"), 1.0f) << "the size stays selected across the rebuild";
}

TEST_F(OptionMenuSceneTest, TheQuestionKeepsOrRestoresTheSize) {
    offered_.add(1920.0f, 1080.0f);
    // Yes keeps size 7, while no or a time-out restore size 0. Only after back_bt do no and the
    // time-out also leave for the main menu.
    struct Case {
        const char* asker;    // apply_bt or back_bt
        const char* answer;   // yes_on_bt, no_on_bt or "" for the time-out
        std::uint32_t saved;  // resolution index afterwards
        const char* onTop;
    };
    for (const Case& c :
         {Case{"apply_bt", "yes_on_bt", 7, "option_menu"},
          Case{"apply_bt", "no_on_bt", 0, "option_menu"}, Case{"apply_bt", "", 0, "option_menu"},
          Case{"back_bt", "yes_on_bt", 7, "option_menu"},
          Case{"back_bt", "no_on_bt", 0, "main_menu"}, Case{"back_bt", "", 0, "main_menu"}}) {
        SCOPED_TRACE(std::string(c.asker) + " " + c.answer);
        // Each row starts from size 0 at 1024 x 768, since an earlier row may have saved 7 or left
        // the mode at 1920.
        save_->options.resolutionIndex = 0;
        vantrel::platform::currentDisplayMode = {.width = 1024.0f, .height = 768.0f};
        enter();
        tapArrow("screen_resolution_arrow_right_bt");
        tap(page().button(c.asker), 40.0f, 30.0f);
        run(0.5);
        EXPECT_EQ(top(), "yes_no_confirm_screen_resolution_menu");
        EXPECT_EQ(vantrel::platform::currentDisplayMode.width, 1920.0f);
        if (*c.answer != 0) {
            tap(resolutionQuestion_->scene().button(c.answer), 40.0f, 30.0f);
        }
        // With no tap, the question gets 300 frames, 5 s, to time out by itself.
        run(*c.answer != 0 ? 0.5 : 5.0);
        EXPECT_EQ(save_->options.resolutionIndex, c.saved);
        EXPECT_EQ(vantrel::platform::currentDisplayMode.width, c.saved == 7 ? 1920.0f : 1024.0f);
        EXPECT_EQ(top(), c.onTop);
        // The page root sits at x 448 on a screen 1920 wide and at 0 on one 1024 wide.
        EXPECT_EQ(page().getUIRoot().getPosition().x, c.saved == 7 ? 448.0f : 0.0f);
        // Pops down to a single stack entry so the next row's open starts from the same stack.
        while (menu_.stackCount() > 1) {
            fsm_.postPopRequest(vantrel::fsm::FSMRequestType::Pop);
            fsm_.processRequests();
        }
    }
}

// The game started at the window's size because the display lacks the saved one: the page shows
// the size in use, leaves without a question, and a declined new size goes back to the one in use.
TEST_F(OptionMenuSceneTest, ASavedSizeTheDisplayLacksShowsTheSizeInUse) {
    // Only 1024 x 768 and this size are offered, so the saved size 7 is unavailable from the
    // start.
    offered_.add(1280.0f, 1024.0f);
    save_->options.resolutionIndex = 7;
    vantrel::platform::currentDisplayMode = {.width = 1280.0f, .height = 1024.0f};
    enter();
    // Index 2 is the size in use, 1280 x 1024, not the saved 7.
    EXPECT_EQ(page().selectedResolution(), 2);
    EXPECT_EQ(shown("q_1280x1024"), 1.0f);
    EXPECT_EQ(shown("w_1920x1080"), 0.0f);

    tapArrow("screen_resolution_arrow_right_bt");
    // Right from 2 wraps round to 0, finding no other available size on the way.
    EXPECT_EQ(page().selectedResolution(), 0) << "the arrows leave the size in use";
    tap(page().button("apply_bt"), 40.0f, 30.0f);
    run(0.5);
    ASSERT_EQ(top(), "yes_no_confirm_screen_resolution_menu");
    // While the question is shown, the new 1024 mode is already set.
    EXPECT_EQ(vantrel::platform::currentDisplayMode.width, 1024.0f);
    tap(resolutionQuestion_->scene().button("no_on_bt"), 40.0f, 30.0f);
    run(0.5);
    EXPECT_EQ(vantrel::platform::currentDisplayMode.width, 1280.0f) << "back to the size in use";
    EXPECT_EQ(vantrel::platform::currentDisplayMode.height, 1024.0f);
    // Declining restores only the display mode; the saved index stays at 7.
    EXPECT_EQ(save_->options.resolutionIndex, 7u);

    tapArrow("screen_resolution_arrow_left_bt");
    EXPECT_EQ(page().selectedResolution(), 2);
    // Key 27, the escape code, is sent with size 2 selected again.
    key(27);
    EXPECT_EQ(namesOf(run(1.0 / 60.0)), std::vector<std::string>{"change main_menu"})
        << "the size in use needs no question";
}

TEST_F(OptionMenuSceneTest, BackWithTheSavedSizeSavesTheVolumesAndLeaves) {
    enter();
    // Volumes set straight on the audio system reach the save only when the page is left.
    vantrel::audio::AudioSystem::instance().setMusicVolume(0.25f);
    vantrel::audio::AudioSystem::instance().setEffectsVolume(0.5f);
    key(27);
    EXPECT_EQ(page().clickSound()->getState(), AudioSourceState::playing);
    EXPECT_EQ(namesOf(run(1.0 / 60.0)), std::vector<std::string>{"change main_menu"});
    EXPECT_EQ(save_->options.musicVolume, 0.25f);
    EXPECT_EQ(save_->options.effectsVolume, 0.5f);
    EXPECT_EQ(top(), "main_menu");
}

TEST_F(OptionMenuSceneTest, ArrowsWrapAndSkipSizesTheDisplayLacksAt60Hz) {
    offered_.add(1920.0f, 1080.0f);
    // A refresh rate of 75 keeps this size off the arrows; the loop below expects only indices 0
    // and 7 to be available.
    offered_.add(1280.0f, 1024.0f, 75);
    offered_.add(1366.0f, 768.0f);
    offered_.add(1920.0f, 1200.0f);
    enter();
    for (std::size_t i = 0; i < scenes::OptionMenuScene::kResolutions; ++i) {
        EXPECT_EQ(page().isResolutionAvailable(i), i == 0 || i == 7) << i;
    }
    const std::pair<const char*, std::int32_t> steps[] = {{"screen_resolution_arrow_right_bt", 7},
                                                          {"screen_resolution_arrow_right_bt", 0},
                                                          {"screen_resolution_arrow_left_bt", 7},
                                                          {"screen_resolution_arrow_left_bt", 0}};
    for (const auto& [arrow, expected] : steps) {
        tapArrow(arrow);
        EXPECT_EQ(page().selectedResolution(), expected) << arrow;
        for (std::size_t i = 0; i < scenes::OptionMenuScene::kResolutions; ++i) {
            EXPECT_EQ(shown(scenes::OptionMenuScene::kResolutionLabels[i]),
                      static_cast<std::int32_t>(i) == expected ? 1.0f : 0.0f);
        }
    }
    // exit and enter run on the state directly, so the page reads language 7 from the save without
    // the machine.
    save_->options.languageIndex = 7;
    options_->exit();
    options_->enter();
    page().nextLanguage();
    EXPECT_EQ(page().selectedLanguage(), 0) << "7 wraps to 0";
}

TEST_F(OptionMenuSceneTest, WithNoSizeAvailableTheArrowsStayPut) {
    // Cleared first, then one mode offered at 75 Hz only, so no index is available.
    offered_.clear();
    offered_.add(1280.0f, 1024.0f, 75);
    save_->options.resolutionIndex = 2;
    vantrel::platform::currentDisplayMode = {.width = 1280.0f, .height = 1024.0f};
    enter();
    // Both arrows find nothing to step to and leave the size in use, 2.
    page().nextResolution();
    page().previousResolution();
    EXPECT_EQ(page().selectedResolution(), 2);
    EXPECT_EQ(shown("q_1280x1024"), 1.0f);
}

TEST_F(OptionMenuSceneTest, OnlyTheFirst1024ModesAreLookedAt) {
    // 1100 modes after the 1024 x 768 from SetUp put 1920 x 1080 at position 1101, beyond the
    // first 1024 the page looks at.
    for (int i = 0; i < 1100; ++i) {
        offered_.add(800.0f, 600.0f);
    }
    offered_.add(1920.0f, 1080.0f);
    enter();
    EXPECT_FALSE(page().isResolutionAvailable(7));
    EXPECT_TRUE(page().isResolutionAvailable(0));
}

TEST_F(OptionMenuSceneTest, SlidersSetTheVolumeTheLevelBarAndTheCogs) {
    enter();
    struct Case {
        const char* slider;
        const char* cogs[3];
        float value;
        // The level bar's texture scale: 0 gives 0.05, 0.5 gives 0.5 and 1 gives 0.95.
        float scale;
    };
    for (const Case& c :
         {Case{"music_volume_slider", {"cog_08", "cog_09", "cog_10"}, 0.0f, 0.05f},
          Case{"music_volume_slider", {"cog_08", "cog_09", "cog_10"}, 1.0f, 0.95f},
          Case{"effects_volume_slider", {"cog_04", "cog_06", "cog_07"}, 0.0f, 0.05f},
          Case{"effects_volume_slider", {"cog_04", "cog_06", "cog_07"}, 0.5f, 0.5f},
          Case{"effects_volume_slider", {"cog_04", "cog_06", "cog_07"}, 1.0f, 0.95f}}) {
        SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.value));
        auto& slider = static_cast<vantrel::ui::Slider&>(page().widget(c.slider));
        slider.setNormalizedValue(c.value);
        const bool music = std::string(c.slider) == "music_volume_slider";
        auto& audio = vantrel::audio::AudioSystem::instance();
        EXPECT_FLOAT_EQ(music ? audio.getMusicVolume() : audio.getEffectsVolume(), c.value);
        EXPECT_FLOAT_EQ(
            (music ? page().musicLevelBar() : page().effectsLevelBar()).getTextureScaleX(),
            c.scale);
        // The middle cog turns the other way: at 0.5 the angles are 180, -180 and 180.
        EXPECT_FLOAT_EQ(page().image(c.cogs[0]).getAngle(), 360.0f * c.value);
        EXPECT_FLOAT_EQ(page().image(c.cogs[1]).getAngle(), -360.0f * c.value);
        EXPECT_FLOAT_EQ(page().image(c.cogs[2]).getAngle(), 360.0f * c.value);
    }
}

TEST_F(OptionMenuSceneTest, EachSlidersCogsStandClearOfTheSlidersTheArrowsAndTheOtherTrio) {
    enter();
    const auto sliderArea = [this](const char* slider, const vantrel::ui::Image& levelBar) {
        // The level bar lies along the whole track; the knob stands 4 px over its edges.
        const auto at = page().widget(slider).getWorldPosition();
        return vantrel::math::Rect{at.x, at.y - 4.0f,
                                   static_cast<float>(levelBar.getTexture()->imageWidth), 40.0f};
    };
    const vantrel::math::Rect sliders[] = {
        sliderArea("music_volume_slider", page().musicLevelBar()),
        sliderArea("effects_volume_slider", page().effectsLevelBar())};
    std::vector<vantrel::math::Rect> arrows;
    for (const char* name : {"screen_resolution_arrow_left_bt", "screen_resolution_arrow_right_bt",
                             "language_arrow_left_bt", "language_arrow_right_bt"}) {
        arrows.push_back(areaOf(page().button(name), *page().button(name).getTexture()));
    }
    const std::array<std::array<const char*, 3>, 2> trios{
        {{"cog_08", "cog_09", "cog_10"}, {"cog_04", "cog_06", "cog_07"}}};
    // Cogs of one trio are not tested against each other, only against sliders, arrows and the
    // other trio.
    for (std::size_t trio = 0; trio < trios.size(); ++trio) {
        for (const char* name : trios[trio]) {
            SCOPED_TRACE(name);
            const auto& cog = page().image(name);
            const vantrel::math::Rect area = areaOf(cog, *cog.getTexture());
            for (const vantrel::math::Rect& slider : sliders) {
                EXPECT_FALSE(meet(area, slider)) << "over a slider";
            }
            for (const vantrel::math::Rect& arrow : arrows) {
                EXPECT_FALSE(meet(area, arrow)) << "touches an arrow";
            }
            // 1 - trio picks the other trio's names.
            for (const char* other : trios[1 - trio]) {
                const auto& otherCog = page().image(other);
                EXPECT_FALSE(meet(area, areaOf(otherCog, *otherCog.getTexture()))) << other;
            }
        }
    }
}

// Every language's name is laid out with a font that has all its characters (no empty boxes),
// whatever language the game is in.
TEST_F(OptionMenuSceneTest, EachLanguageNameIsDrawnWhateverTheCurrentLanguage) {
    for (std::uint32_t language = 0; language < scenes::OptionMenuScene::kLanguageLabels.size();
         ++language) {
        SCOPED_TRACE(languageCode(language));
        // Language, resource folder and text are switched before the page is built, so its labels
        // are laid out in that language.
        vantrel::ui::currentLanguage = language;
        resources_->setLanguageFolder(std::string(languageCode(language)));
        vantrel::ui::TextManager::instance().reload();
        // The page is entered afresh for every language, through another open over the main menu.
        enter();
        for (const char* name : scenes::OptionMenuScene::kLanguageLabels) {
            const auto& label = static_cast<const vantrel::ui::Label&>(page().widget(name));
            ASSERT_FALSE(label.getText().empty()) << name;
            int drawn = 0;
            for (const vantrel::graphics::TextLine* line = label.getLines(); line != nullptr;
                 line = line->next.get()) {
                for (const auto* entry = line->first; entry != nullptr; entry = entry->next) {
                    // Index 0 is the face's box for a character it lacks.
                    EXPECT_NE(entry->glyph->glyphIndex, 0u) << name;
                    // A label made only of glyphs without images would count 0 and fail below.
                    drawn += entry->glyph->hasImage() ? 1 : 0;
                }
            }
            EXPECT_GT(drawn, 0) << name;
        }
    }
}

TEST_F(OptionMenuSceneTest, OnlyEscapeOfTheKeysLeavesThePage) {
    enter();
    // Five other key codes each get 6 frames to post a request; none may.
    for (const std::uint32_t other : {13u, 8u, 9u, 32u, 97u}) {
        key(other);
        EXPECT_TRUE(run(0.1).empty()) << other;
        EXPECT_EQ(top(), "option_menu") << other;
    }
    key(27);
    EXPECT_EQ(namesOf(run(1.0 / 60.0)), std::vector<std::string>{"change main_menu"});
    EXPECT_EQ(top(), "main_menu");
}

}  // namespace
}  // namespace tav::test
