/*
 * Picks a hint picture for the level being loaded and hangs it under the Tutorial node.
 * loadForLevel reads the list through the engine's resource manager and lets chooseTutorialEntry
 * choose an entry. It then joins the entry's name onto kTutorialFolder and adds the found picture
 * as an Image child, remembered in page_.
 */
#include "ui_custom/tutorial.h"

#include <tinyxml.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "logging/log.h"
#include "ui/image.h"
#include "ui/ui_resources.h"

namespace tav::ui_custom {

// An exact level match wins in list order; otherwise the choice is random among all entries, and
// the position passed is random modulo count plus one, so random 7 with 3 entries passes 2.
const TiXmlElement* chooseTutorialEntry(const TiXmlElement* list, std::int32_t level,
                                        unsigned random) {
    if (list == nullptr) {
        return nullptr;
    }
    for (const TiXmlElement* entry = list->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        // Without a readable id an entry belongs to no level at all.
        const std::optional<int> id = vantrel::data::parseDecimal(entry->Attribute("level_id"));
        if (id.has_value() && *id == level) {
            return entry;
        }
    }
    const int count = vantrel::data::countChildElements(list);
    if (count == 0) {
        return nullptr;
    }
    return vantrel::data::nthChildElement(
        list, static_cast<int>(random % static_cast<unsigned>(count)) + 1);
}

void Tutorial::loadForLevel(std::int32_t level) {
    TiXmlDocument document;
    const auto resources = vantrel::engine::Engine::instance().getResourceManager();
    if (!vantrel::data::loadXmlDocument(resources->getResource(kTutorialList), document)) {
        VANTREL_LOG(logERROR) << "No tutorial picture: " << kTutorialList << " cannot be read";
        return;
    }
    const TiXmlElement* entry = chooseTutorialEntry(document.FirstChildElement(), level,
                                                    static_cast<unsigned>(std::rand()));
    if (entry == nullptr) {
        VANTREL_LOG(logERROR) << "No tutorial picture: " << kTutorialList << " lists none";
        return;
    }
    const char* name = entry->Attribute("filename");
    // The path is built even without a name so that one check covers both a missing name and an
    // overlong path; the logged limit is what is left for the name, 127 minus the folder's length.
    const std::string path = std::string(kTutorialFolder) + (name != nullptr ? name : "");
    if (name == nullptr || path.size() > kMaxTutorialPath) {
        VANTREL_LOG(logERROR) << kTutorialList << ":" << entry->Row()
                              << ": a tutorial entry needs a \"filename\" of at most "
                              << kMaxTutorialPath - std::string(kTutorialFolder).size()
                              << " characters";
        return;
    }
    const auto picture = vantrel::ui::findResource("tutorial", path);
    if (picture == nullptr) {
        return;
    }
    auto image = std::make_unique<vantrel::ui::Image>();
    image->setTextureFromResource(picture);
    // The child is owned by this node; page_ points at the latest one, and each successful call
    // adds another.
    page_ = addChild(std::move(image));
}

}  // namespace tav::ui_custom
