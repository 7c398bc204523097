#include "level/level_table_file.h"

#include <string>

#include "data/xml_data.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"

LevelTableFile::LevelTableFile(const vantrel::engine::ResourceManager& resources) {
    const auto resource = resources.getResource(kName);
    if (const auto fault =
            vantrel::data::xmlFileFault(resource, document_, TIXML_DEFAULT_ENCODING)) {
        // The copy a language folder picked, when there is one, is the file at fault.
        const std::string file = resource != nullptr ? resource->getName() : kName;
        throw vantrel::engine::ResourceError("Level table " + file + " " + fault->reason);
    }
}

int LevelTableFile::levelCount() const {
    return vantrel::data::countChildElements(document_.RootElement());
}

const TiXmlElement* LevelTableFile::entry(std::int32_t levelNumber) const {
    return vantrel::data::nthChildElement(document_.RootElement(), levelNumber);
}
