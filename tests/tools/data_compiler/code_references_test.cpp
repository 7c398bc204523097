#include <gtest/gtest.h>

#include <algorithm>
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
// past the loop, is not known.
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
    CodeReferences references;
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
