#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>

#include "data_compiler/code_references.h"
#include "data_compiler/widget_lookups.h"

namespace quillmere::data {

void PrintTo(const CodeReference& reference, std::ostream* out) {
    *out << reference.source << ": " << reference.name;
}

namespace {

TEST(CodeReferencesTest, FindsTextIdsAndDataPathsOutsideComments) {
    const std::string code = R"cpp(
        // "audio/sfx/in_a_comment.wav"
        /* getText("commented_id") "ui/in_a_block.png" */
        const char quote = '"';
        auto title = texts.getText("level_title");
        play("audio/sfx/door.wav");
        load(std::string("ui_custom/rare_icon/") + state + "_rare.png");
        format("ui/%s/%s.xml");
        log("not a path.wav");
        auto json = R"(audio/sfx/raw_string.wav)";
        show("ui/main_menu/main_menu.xml");
        show("ui//empty_part.png");  // "audio/sfx/after_code.wav"
    )cpp";
    CodeReferences references;
    scanCode(code, "src/a.cpp", references);
    EXPECT_EQ(references.textIds, (std::vector<CodeReference>{{"src/a.cpp", "level_title"}}));
    EXPECT_EQ(references.files, (std::vector<CodeReference>{
                                    {"src/a.cpp", "audio/sfx/door.wav"},
                                    {"src/a.cpp", "ui/main_menu/main_menu.xml"},
                                }));
}

// The names given to the lookups themselves, to the pages' list of cogs, through range-fors over
// lists and arrays of the file and joined with "+"; a name made otherwise, or a loop's name used
// past the loop, is not known. A source alone asks through the game's lookups.
TEST(CodeReferencesTest, FindsTheWidgetsThatLookupsAskForByName) {
    const std::string code = R"cpp(
        // image("in_a_comment");
        image("plain");
        widgetOf<vantrel::ui::Slider>("templated", "a slider");
        scene.button("through_a_reference");
        centerCogs({"cog_a", "cog_b"});
        for (const char* name : {"looped_a", "looped_b"}) {
            widget(name).setOpacity(0.0f);
        }
        for (const auto& [name, turn] : {std::pair{"paired", 1.0f}})
            element<Image>(name, "an image");
        constexpr const char* kNames[] = {"listed_a", "listed_b"};
        for (const char* name : kNames)
            image(name);
        for (const char* category : {"time", "purity"}) {
            for (const char* grade : {"bronze", "gold"}) {
                image(std::string(category) + "_" + grade + "_medal");
            }
        }
        image(name);
        image(hover.button() + "_hover");
        image("cog_0" + std::to_string(2));
        requireElementOf<Label>(kNames[1], "a label");
        std::string_view widget(std::string_view name) const;
    )cpp";
    CodeReferences references{.lookups = gameCodeReferences().lookups};
    scanCode(code, "src/pages/a.cpp", references);
    std::vector<std::string> names;
    for (const CodeReference& widget : references.widgets) {
        EXPECT_EQ(widget.source, "src/pages/a.cpp");
        names.push_back(widget.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"plain", "templated", "through_a_reference", "cog_a",
                                               "cog_b", "looped_a", "looped_b", "paired",
                                               "listed_a", "listed_b", "time_bronze_medal",
                                               "time_gold_medal", "purity_bronze_medal",
                                               "purity_gold_medal", "listed_a", "listed_b"}));
    EXPECT_TRUE(references.files.empty());
}

// A function or a lambda that hands its first parameter on to a lookup, as it is, an item of it or
// the variable of a loop over it, is a lookup too, of a name or of a list of names, whichever
// source defines it and however deep it goes; and a constant or an array of the file names what
// it holds. A parameter the helper changes, or one not the first, is not followed; a helper
// called before its definition is.
TEST(CodeReferencesTest, FollowsTheHelpersThatHandANameOnToALookup) {
    const std::string helpers = R"cpp(
        NumberStripe& Tally::stripe(std::string_view name) const {
            return requireElementOf<NumberStripe>(name, "number_stripe");
        }
        void Tally::fadeAll(const std::vector<std::string_view>& names) {
            for (std::string_view each : names)
                stripe(each).setOpacity(0.0f);
        }
        void Options::showOnly(std::span<const char* const> labels, std::size_t shown) const {
            for (std::size_t i = 0; i < labels.size(); ++i)
                requireElement(labels[i]).setOpacity(i == shown ? 1.0f : 0.0f);
        }
        void Tally::medal(std::string_view category) {
            stripe(std::string(category) + "_x");
        }
        void Tally::tint(float alpha, std::string_view name) {
            stripe(name);
        }
        Image& Tally::declared(std::string_view name) const;
    )cpp";
    const std::string page = R"cpp(
        namespace {
        constexpr const char* kTotal = "stripe_total";
        }
        const std::array<const char*, 2> Options::kLabels{"label_en", "label_fr"};
        void Tally::activate() {
            stripe(kTotal);
            for (const char* name : {kTotal, "stripe_bonus"})
                stripe(name);
            fadeAll({"faded_a", "faded_b"});
            showOnly(kLabels, 0);
            const auto lowered = [this](const char* name) -> NumberStripe& { return stripe(name); };
            lowered("through_a_lambda");
            medal("medal");
            tint(0.5f, "tinted");
            declared("declared_only");
        }
    )cpp";
    CodeReferences references;
    scanCode(page, "src/pages/tally.cpp", references);
    EXPECT_TRUE(references.widgets.empty()) << "the helpers are not known yet";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillmere-helpers-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "b_helpers.cpp") << helpers;
    std::ofstream(folder / "a_tally.cpp") << page;
    CodeReferences scanned;
    scanCodeFolder(folder, scanned);
    std::filesystem::remove_all(folder);
    std::vector<std::string> names;
    for (const CodeReference& widget : scanned.widgets) {
        names.push_back(widget.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"stripe_total", "stripe_total", "stripe_bonus", "faded_a",
                                        "faded_b", "label_en", "label_fr", "through_a_lambda"}));
    for (const char* lookup :
         {"stripe", "fadeAll", "showOnly", "lowered", "requireElement", "requireElementOf"}) {
        EXPECT_NE(std::ranges::find(scanned.lookups, lookup), scanned.lookups.end()) << lookup;
    }
    for (const char* other : {"medal", "tint", "declared", "activate"}) {
        EXPECT_EQ(std::ranges::find(scanned.lookups, other), scanned.lookups.end()) << other;
    }
}

// The check run without the source tree knows what the game's code names, each with the source
// file it stands in.
TEST(CodeReferencesTest, TheToolsKnowWhatTheGamesCodeNames) {
    const CodeReferences& game = gameCodeReferences();
    for (const CodeReference& expected : std::initializer_list<CodeReference>{
             {"src/level/level_scene.cpp", "level_images/background_01.png"},
             {"src/interface/selection_circle.h", "menu/game_ui/circle_control_moving.png"},
             {"src/interface/in_game_popup.h", "ui_custom/popup/message_external_cog.png"},
             {"src/interface/target_completion.h",
              "ui_custom/object_goal/final_object_cog_920_680.png"},
             {"src/interface/alembic_count_tag.h", "alembics/icons/contatori_41x41.png"},
             {"src/actors/particle_art.cpp", "level_images/liquid_particle_body.raw"},
         }) {
        EXPECT_NE(std::find(game.files.begin(), game.files.end(), expected), game.files.end())
            << expected.source << ": " << expected.name;
    }
    EXPECT_FALSE(game.textIds.empty());
}

// The pages ask for widgets through helpers of their own too, which the scan follows: the tally's
// stripes and stretched bars, the level selection's labels, the options' sliders and the sizes
// and languages they show one of.
TEST(CodeReferencesTest, TheGamesPagesAreFollowedThroughTheirHelpers) {
    const CodeReferences& game = gameCodeReferences();
    for (const CodeReference& expected : std::initializer_list<CodeReference>{
             {"src/pages/end_game_menu_scene.cpp", "number_stipe_base_points"},
             {"src/pages/end_game_menu_scene.cpp", "number_stripe_gem_bonus"},
             {"src/pages/end_game_menu_scene.cpp", "structure_02_e"},
             {"src/pages/select_level_menu_scene.cpp", "creation_date_lb"},
             {"src/pages/select_level_menu_scene.cpp", "level_completed_lb"},
             {"src/pages/option_menu_scene.cpp", "music_volume_slider"},
             {"src/pages/option_menu_scene.cpp", "q_2560x1440"},
             {"src/pages/option_menu_scene.cpp", "cn_lb"},
         }) {
        EXPECT_NE(std::find(game.widgets.begin(), game.widgets.end(), expected), game.widgets.end())
            << expected.source << ": " << expected.name;
    }
}

// Every widget that the game's pages and in-game interface ask for by a name the scan knows is
// listed for their interface files, as the build's data check requires.
TEST(CodeReferencesTest, EveryWidgetTheGamesCodeAsksForIsListed) {
    const CodeReferences& game = gameCodeReferences();
    for (const CodeReference& widget : game.widgets) {
        EXPECT_EQ(unlistedWidgetFault(widget), std::nullopt)
            << widget.source << ": " << widget.name;
    }
    EXPECT_GT(game.widgets.size(), 200u);
}

}  // namespace
}  // namespace quillmere::data
