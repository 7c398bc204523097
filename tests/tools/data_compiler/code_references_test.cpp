#include <gtest/gtest.h>

#include "data_compiler/code_references.h"

namespace quillmere::data {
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
    )cpp";
    CodeReferences references;
    scanCode(code, references);
    EXPECT_EQ(references.textIds, std::vector<std::string>{"level_title"});
    EXPECT_EQ(references.files,
              (std::vector<std::string>{"audio/sfx/door.wav", "ui/main_menu/main_menu.xml"}));
}

}  // namespace
}  // namespace quillmere::data
