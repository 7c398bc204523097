/*
 * Checks whether a compiled object file can be built as the class its path implies. For an
 * apparatus file under "alembics/", the shapes are counted by role and the counts are checked
 * against each apparatus type whose object file is that path. An obstacle or target file that
 * shares one body is checked on its layer count alone. The first fault found is returned, or none.
 */
#include "data_compiler/class_rules.h"

#include "elements/catalog/apparatus_objects.h"
#include "elements/catalog/apparatus_types.h"
#include "elements/catalog/obstacle_classes.h"

namespace quillmere::data {
namespace {

// Counted as the apparatus factory counts the loaded object: sensor fixtures by their mark, and
// output points, each by the role the game gives its shape.
apparatus_objects::Parts partsOf(const ObjectFile& object) {
    // Every shape in every layer adds to exactly one count according to its role; solid shapes add
    // to none.
    apparatus_objects::Parts parts{.layers = object.layers.size()};
    for (const ObjectLayer& layer : object.layers) {
        for (const ObjectShape& shape : layer.shapes) {
            switch (roleOf(shape)) {
                case ShapeRole::sensor:
                    ++parts.inputSensors;
                    break;
                case ShapeRole::attractor:
                    ++parts.attractors;
                    break;
                case ShapeRole::output:
                    ++parts.outputPoints;
                    break;
                case ShapeRole::solid:
                    break;
            }
        }
    }
    return parts;
}

}  // namespace

std::optional<std::string> classProblem(const ObjectFile& object, const std::string& path) {
    if (path.starts_with("alembics/")) {
        const apparatus_objects::Parts parts = partsOf(object);
        for (const ApparatusType& type : apparatus_types::all()) {
            // The loop goes on past the first matching type, so every type that loads this path is
            // checked, and it returns on the first fault.
            if (apparatus_types::objectFile(type.name) != path) {
                continue;
            }
            if (auto fault = apparatus_objects::fault(type, parts)) {
                return fault;
            }
        }
        return std::nullopt;
    }
    if (sharesOneBody(path)) {
        return obstacle_classes::layersFault(obstacle_classes::classOf(loaderName(path)),
                                             object.layers.size());
    }
    return std::nullopt;
}

}  // namespace quillmere::data
