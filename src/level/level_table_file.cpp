/*
 * Loads the level table through the resource manager and checks it in two stages: first that the
 * file parses, then that its level count is acceptable. The first fault found becomes a
 * ResourceError naming the file. After construction, every query walks the element children of the
 * document's root.
 */
#include "level/level_table_file.h"

#include <optional>
#include <string>

#include "data/xml_data.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"

LevelTableFile::LevelTableFile(const vantrel::engine::ResourceManager& resources) {
    const auto resource = resources.getResource(kName);
    std::optional<std::string> fault;
    if (const auto fileFault =
            vantrel::data::xmlFileFault(resource, document_, TIXML_DEFAULT_ENCODING)) {
        fault = fileFault->reason;
    } else {
        fault = level_table::levelCountFault(levelCount());
    }
    if (fault) {
        // The copy a language folder picked, when there is one, is the file at fault.
        const std::string file = resource != nullptr ? resource->getName() : kName;
        throw vantrel::engine::ResourceError("Level table " + file + " " + *fault);
    }
}

int LevelTableFile::levelCount() const {
    return vantrel::data::countChildElements(document_.RootElement());
}

// The level number is passed to nthChildElement unchanged.
const TiXmlElement* LevelTableFile::entry(std::int32_t levelNumber) const {
    return vantrel::data::nthChildElement(document_.RootElement(), levelNumber);
}

level_table::ParTime LevelTableFile::parTime(std::int32_t levelNumber) const {
    const TiXmlElement* levelEntry = entry(levelNumber);
    // A level without an entry gets a default-constructed ParTime, not a parse of a missing
    // attribute.
    if (levelEntry == nullptr) {
        return {};
    }
    return level_table::readParTime(levelEntry->Attribute("partime"));
}
