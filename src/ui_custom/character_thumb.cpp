#include "ui_custom/character_thumb.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "logging/log.h"
#include "ui/image.h"
#include "ui/ui_resources.h"

namespace tav::ui_custom {

namespace {

std::unique_ptr<vantrel::ui::Image> imageOf(const std::string& path) {
    auto image = std::make_unique<vantrel::ui::Image>();
    image->setTextureFromResource(vantrel::ui::findResource("character_thumb", path));
    return image;
}

}  // namespace

std::int32_t characterIdOf(const char* attribute) {
    if (attribute == nullptr) {
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(attribute, &end, 10);
    if (end == attribute || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

std::string characterImagePath(const char* name) {
    if (name == nullptr) {
        name = "";
    }
    if (std::strlen(name) > kMaxCharacterImageName) {
        VANTREL_LOG(logERROR) << "Character image name longer than " << kMaxCharacterImageName
                              << " characters in " << kCharacterTable << ": " << name;
        return {};
    }
    return std::string(kCharacterFolder) + name;
}

CharacterThumb::CharacterThumb(const vantrel::ui::UIStyle& style) : UINode(style) {}

void CharacterThumb::setCharacter(std::int32_t characterId, vantrel::engine::Point labelPosition,
                                  std::int32_t stage) {
    TiXmlDocument document;
    const auto resource =
        vantrel::engine::Engine::instance().getResourceManager()->getResource(kCharacterTable);
    if (!vantrel::data::loadXmlDocument(resource, document) ||
        document.FirstChildElement() == nullptr) {
        VANTREL_LOG(logERROR) << "The character table " << kCharacterTable << " cannot be read";
        return;
    }
    const TiXmlElement* entry = document.FirstChildElement()->FirstChildElement();
    while (entry != nullptr && characterIdOf(entry->Attribute("id")) != characterId) {
        entry = entry->NextSiblingElement();
    }
    if (entry == nullptr) {
        return;
    }
    const TiXmlElement* stages = entry->FirstChildElement();
    const TiXmlElement* chosen = stages != nullptr ? stages->FirstChildElement() : nullptr;
    for (std::int32_t i = 0; chosen != nullptr && i < stage; ++i) {
        chosen = chosen->NextSiblingElement();
    }
    if (stage < 0 || chosen == nullptr) {
        VANTREL_LOG(logERROR) << "Character " << characterId << " has no stage " << stage << " in "
                              << kCharacterTable;
        return;
    }
    const std::string picture = characterImagePath(chosen->Attribute("image"));
    const std::string label = characterImagePath(entry->Attribute("label_image"));
    if (picture.empty() || label.empty()) {
        return;
    }
    characterImage_ = addChild(imageOf(picture));
    labelImage_ = addChild(imageOf(label));
    labelImage_->setPosition(labelPosition.x, labelPosition.y);
}

}  // namespace tav::ui_custom
