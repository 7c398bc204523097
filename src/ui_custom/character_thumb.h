#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene_graph/point.h"
#include "ui/ui_node.h"

namespace vantrel::ui {
class Image;
struct UIStyle;
}  // namespace vantrel::ui

namespace tav::ui_custom {

// The character table "config/characters.xml": its first element lists the characters, each an
// element with "id" and "label_image" whose first child lists the stages, one element each with
// "image" and "description_text". Element names are not examined.
inline constexpr const char* kCharacterTable = "config/characters.xml";
// Where the pictures and name plates of the table are.
inline constexpr const char* kCharacterFolder = "ui_custom/character_thumb/";
// The longest image name of the table: the folder and the name fit a 128-byte path.
inline constexpr std::size_t kMaxCharacterImageName = 100;

// One character at one stage: its picture at the thumb's origin, its name plate over it.
class CharacterThumb final : public vantrel::ui::UINode {
  public:
    explicit CharacterThumb(const vantrel::ui::UIStyle& style);

    // Fills the thumb from the first entry of the table with that id; its name plate stands at
    // the label position. An unknown id, a stage the entry lacks or a table that cannot be read
    // leaves the thumb empty (the last two with a log line); a picture missing from the data folder
    // leaves the thumb without it, logged.
    void setCharacter(std::int32_t characterId, vantrel::engine::Point labelPosition,
                      std::int32_t stage);

    vantrel::ui::Image* characterImage() const { return characterImage_; }
    vantrel::ui::Image* labelImage() const { return labelImage_; }

  private:
    vantrel::ui::Image* characterImage_ = nullptr;
    vantrel::ui::Image* labelImage_ = nullptr;
};

// The id of a character entry as "%d" reads it: leading digits count, anything else is 0.
std::int32_t characterIdOf(const char* attribute);

// The text id of the character's story at the stage, from the first entry with that id; none
// when the table lacks the entry, the stage or its text.
std::optional<std::string> characterStoryOf(std::int32_t characterId, std::int32_t stage);

// The path of a table image, or empty (logged) when the name is too long for it.
std::string characterImagePath(const char* name);

}  // namespace tav::ui_custom
