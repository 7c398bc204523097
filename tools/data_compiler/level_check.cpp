#include <span>

#include "data_compiler/byte_reader.h"
#include "data_compiler/data_checker.h"
#include "data_compiler/object_file.h"
#include "elements/catalog/apparatus_objects.h"
#include "elements/catalog/apparatus_types.h"
#include "elements/catalog/level_layers.h"

namespace quillmere::data {

// The object files of a level in the order the game loads them: those of its objects while it
// is built, then those its generators put into it.
std::vector<DataChecker::FileLoad> DataChecker::levelLoads(const LevelFile& level) {
    std::vector<FileLoad> loads;
    std::vector<FileLoad> released;
    for (std::size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObject& object = level.objects[i];
        const std::string where = "object " + std::to_string(i);
        loads.push_back({where, levelObjectPath(object)});
        const ApparatusType* type = object.type == LevelObjectType::apparatus
                                        ? apparatus_types::find(apparatusTypeOf(object))
                                        : nullptr;
        if (type != nullptr) {
            const std::string_view generated = apparatus_objects::releasedObject(type->behaviour);
            if (!generated.empty()) {
                released.push_back({where + "'s release", std::string(generated) + ".albo"});
            }
        }
    }
    loads.insert(loads.end(), released.begin(), released.end());
    return loads;
}

// Every level file that some language loads, in those languages.
void DataChecker::checkLevels() {
    for (const std::string& path : lookup_.files(".level")) {
        if (const Languages languages = lookup_.languagesLoading(path); !languages.empty()) {
            checkLevel(path, languages);
        }
    }
}

void DataChecker::checkLevel(const std::string& path, const Languages& languages) {
    const auto bytes = readFile(path);
    if (!bytes) {
        return;
    }
    try {
        const LevelFile level = readLevelFile(*bytes);
        if (const auto fault = findLevelProblem(level)) {
            problem(path, fault->reason);
        }
        for (const LevelObject& object : level.objects) {
            requireFile(path, levelObjectPath(object), "the object file", languages);
            const std::string type = apparatusTypeOf(object);
            if (object.type == LevelObjectType::apparatus && apparatus_types::isPlaceable(type)) {
                requireFile(path, apparatus_types::iconFile(type), "the stock icon", languages,
                            Need::texture);
            }
        }
        const std::vector<FileLoad> loads = levelLoads(level);
        // The game loads what the generators release with the level too.
        for (const FileLoad& release : std::span(loads).subspan(level.objects.size())) {
            requireFile(path, release.path, "the object file", languages);
        }
        checkLevelLayers(path, loads, languages);
    } catch (const FormatError& error) {
        problem(path, error.what());
    }
}

// In every language that loads the level, the files the game loads then, each once, must fit
// in the level's layer tables.
void DataChecker::checkLevelLayers(const std::string& path, const std::vector<FileLoad>& loads,
                                   const Languages& languages) {
    LanguageFaults faults;
    for (const char* language : languages) {
        if (const auto fault = levelLayersFault(loads, language)) {
            faults.add(language, path, *fault);
        }
    }
    report(faults);
}

// The first of the level's files that finds its layer tables full in the language, with the
// file the game loads for it then; none when all fit.
std::optional<std::string> DataChecker::levelLayersFault(const std::vector<FileLoad>& loads,
                                                         const char* language) const {
    std::set<std::string> loaded;
    std::size_t layers = 0;
    for (const auto& [where, name] : loads) {
        const auto file = lookup_.find(language, name);
        const auto count = file ? layerCounts_.find(*file) : layerCounts_.end();
        if (count == layerCounts_.end() || !loaded.insert(name).second) {
            continue;
        }
        if (const auto fault = level_layers::roomFault(layers, count->second)) {
            return where + ": " + *file + ": " + *fault;
        }
        layers += count->second;
    }
    return std::nullopt;
}

}  // namespace quillmere::data
