#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>

#include "data_compiler/code_references.h"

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

}  // namespace
}  // namespace quillmere::data
