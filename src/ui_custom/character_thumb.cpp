/*
 * Reads the character table afresh on each call. It finds a character's entry by id and one of
 * that entry's stage elements, then either builds a thumbnail's picture and label images or
 * returns the stage's story. Ids are parsed as base-10 integers, and anything that cannot be
 * parsed or lies outside int range counts as 0. Image names are length-checked and prefixed with
 * the character folder. Failures are logged and leave the thumb without the images that failed.
 */
#include "ui_custom/character_thumb.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "logging/log.h"
#include "ui/image.h"
#include "ui/ui_resources.h"

namespace tav::ui_custom {

namespace {

// Null, with the reason logged, when the data folder lacks the picture.
std::unique_ptr<vantrel::ui::Image> imageOf(const std::string& path) {
    const auto resource = vantrel::ui::findResource("character_thumb", path);
    if (resource == nullptr) {
        return nullptr;
    }
    auto image = std::make_unique<vantrel::ui::Image>();
    image->setTextureFromResource(resource);
    return image;
}

}  // namespace

std::int32_t characterIdOf(const char* attribute) {
    if (attribute == nullptr) {
        return 0;
    }
    // errno is cleared first because strtol only sets it on overflow; a leftover ERANGE would
    // otherwise reject a valid id.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(attribute, &end, 10);
    // No digits, a value outside long or a value outside int32 all give 0; trailing text is
    // ignored, so "12abc" gives 12.
    if (end == attribute || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

std::string characterImagePath(const char* name) {
    if (name == nullptr) {
        // A missing attribute becomes an empty name, which yields just the folder path.
        name = "";
    }
    if (std::strlen(name) > kMaxCharacterImageName) {
        VANTREL_LOG(logERROR) << "Character image name longer than " << kMaxCharacterImageName
                              << " characters in " << kCharacterTable << ": " << name;
        // An empty path is the failure signal that setCharacter checks for.
        return {};
    }
    return std::string(kCharacterFolder) + name;
}

namespace {

struct CharacterStage {
    const TiXmlElement* entry = nullptr;
    // Null when the entry has no element at that index of its stage list.
    const TiXmlElement* stage = nullptr;
};

// The first entry of the table with the id, and its stage; no entry when the id is unknown.
CharacterStage findCharacterStage(const TiXmlDocument& document, std::int32_t characterId,
                                  std::int32_t stage) {
    const TiXmlElement* table = document.FirstChildElement();
    const TiXmlElement* entry = table != nullptr ? table->FirstChildElement() : nullptr;
    // An entry without an id parses as 0, so it matches a request for character 0.
    while (entry != nullptr && characterIdOf(entry->Attribute("id")) != characterId) {
        entry = entry->NextSiblingElement();
    }
    // A negative stage returns the entry without a stage; setCharacter logs that as a missing
    // stage, and characterStoryOf gives no story.
    if (entry == nullptr || stage < 0) {
        return {entry, nullptr};
    }
    return {entry, vantrel::data::nthChildElement(entry->FirstChildElement(), stage + 1)};
}

bool loadCharacterTable(TiXmlDocument& document) {
    const auto resource =
        vantrel::engine::Engine::instance().getResourceManager()->getResource(kCharacterTable);
    if (!vantrel::data::loadXmlDocument(resource, document) ||
        document.FirstChildElement() == nullptr) {
        VANTREL_LOG(logERROR) << "The character table " << kCharacterTable << " cannot be read";
        return false;
    }
    return true;
}

}  // namespace

CharacterThumb::CharacterThumb(const vantrel::ui::UIStyle& style) : UINode(style) {}

void CharacterThumb::setCharacter(std::int32_t characterId, vantrel::engine::Point labelPosition,
                                  std::int32_t stage) {
    TiXmlDocument document;
    if (!loadCharacterTable(document)) {
        return;
    }
    const CharacterStage found = findCharacterStage(document, characterId, stage);
    if (found.entry == nullptr) {
        // An unknown id returns without logging, unlike a missing stage.
        return;
    }
    if (found.stage == nullptr) {
        VANTREL_LOG(logERROR) << "Character " << characterId << " has no stage " << stage << " in "
                              << kCharacterTable;
        return;
    }
    const std::string picture = characterImagePath(found.stage->Attribute("image"));
    const std::string label = characterImagePath(found.entry->Attribute("label_image"));
    // Both paths are checked before either image is added, so one over-long name leaves the thumb
    // with neither image.
    if (picture.empty() || label.empty()) {
        return;
    }
    // A picture missing from the data folder is skipped, yet the label can still be added below.
    if (auto image = imageOf(picture)) {
        characterImage_ = addChild(std::move(image));
    }
    if (auto image = imageOf(label)) {
        labelImage_ = addChild(std::move(image));
        // Only the label is moved; the character picture keeps the position it was given when
        // added.
        labelImage_->setPosition(labelPosition.x, labelPosition.y);
    }
}

std::optional<std::string> characterStoryOf(std::int32_t characterId, std::int32_t stage) {
    TiXmlDocument document;
    if (!loadCharacterTable(document)) {
        return std::nullopt;
    }
    const CharacterStage found = findCharacterStage(document, characterId, stage);
    // A missing table, id, stage or attribute each gives no story.
    const char* story =
        found.stage != nullptr ? found.stage->Attribute("description_text") : nullptr;
    if (story == nullptr) {
        return std::nullopt;
    }
    return std::string(story);
}

}  // namespace tav::ui_custom
