/*
 * Turns a level's XML source into a LevelFile and turns a LevelFile back into that source.
 * compileLevelSource reads the root's size and title, then walks the child elements in order:
 * stock, apparatus, target, obstacle and source become objects, and link elements become links.
 * For every object and link it also records the element that produced it, so a problem that
 * findLevelProblem finds in the finished level is reported at that element's line. levelSourceText
 * walks the objects the other way. It folds runs of one placeable apparatus into stock elements
 * and splits an apparatus file name at '|' into its type and its param bytes.
 */
#include "data_compiler/level_source.h"

#include <climits>
#include <sstream>

#include "data_compiler/angles.h"
#include "data_compiler/particle_names.h"
#include "data_compiler/value_rules.h"
#include "data_compiler/xml_text.h"
#include "elements/catalog/apparatus_types.h"

namespace quillmere::data {
namespace {

// Both coordinates are required and bounded by ±coordinateLimit. The angle is optional, read in
// degrees, defaults to 0 and is stored in radians; with turns false the object keeps its default
// angle.
void readPlace(const ElementReader& reader, LevelObject& object, bool turns) {
    object.x =
        static_cast<std::int32_t>(reader.requireInteger("x", -coordinateLimit, coordinateLimit));
    object.y =
        static_cast<std::int32_t>(reader.requireInteger("y", -coordinateLimit, coordinateLimit));
    if (turns) {
        object.angle = radiansFromDegrees(reader.number("angle", 0.0));
    }
}

// Both names are looked up before either is stored, and the optionals are dereferenced afterwards,
// so this relies on reader.fail not returning. The colour is kept in the file's word form,
// converted from the mask the name lookup gives.
void readParticle(const ElementReader& reader, LevelObject& object) {
    const std::string state = reader.requireText("state");
    const std::string colour = reader.requireText("colour");
    const auto stateValue = particleStateByName(state);
    if (!stateValue) {
        reader.fail("the state must be liquid, gas or solid, not \"" + state + "\"");
    }
    const auto colourValue = particleColourByName(colour);
    if (!colourValue) {
        reader.fail("the colour must be red, green, yellow, blue, purple, cyan or white, not \"" +
                    colour + "\"");
    }
    object.state = *stateValue;
    object.colour = colourWordOfMask(*colourValue);
}

// "5 0 12": parameter bytes as decimal numbers.
std::string readParameterBytes(const ElementReader& reader, const std::string& text) {
    // Splits on any whitespace, so "5 0 12" gives the three bytes 5, 0 and 12, and text with no
    // words gives an empty string.
    std::istringstream words(text);
    std::string bytes;
    std::string word;
    while (words >> word) {
        std::size_t used = 0;
        // If stoi throws (not a number, or out of int range), used stays 0, so the check below
        // refuses the word. "12x" stops at used 2 of 3 and is refused too.
        int value = -1;
        try {
            value = std::stoi(word, &used);
        } catch (const std::exception&) {
        }
        if (used != word.size() || value < 0 || value > 255) {
            reader.fail("\"param\" holds byte values 0..255 separated by blanks, not \"" + word +
                        "\"");
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

}  // namespace

LevelFile compileLevelSource(const SourceDocument& source) {
    const TiXmlElement& root = source.root("level");
    const ElementReader header(source, root, {"width", "height", "title"});
    LevelFile level;
    // The range 1..SHRT_MAX keeps the int16 casts from overflowing.
    level.width = static_cast<std::int16_t>(header.requireInteger("width", 1, SHRT_MAX));
    level.height = static_cast<std::int16_t>(header.requireInteger("height", 1, SHRT_MAX));
    level.text = header.text("title").value_or("");

    // These run parallel to level.objects and level.links, one entry per pushed item, so an index
    // in a LevelProblem maps back to its element.
    std::vector<const TiXmlElement*> objectElements;
    std::vector<const TiXmlElement*> linkElements;
    for (const TiXmlElement& element : ChildElements(root)) {
        const std::string& tag = element.ValueStr();
        LevelObject object;
        // A stock element gives count identical objects with no position of their own, all
        // pointing at the same element.
        if (tag == "stock") {
            const ElementReader reader(source, element, {"type", "count"});
            object.type = LevelObjectType::apparatus;
            object.fileName = reader.requireText("type");
            if (!apparatus_types::isPlaceable(object.fileName)) {
                reader.fail("\"" + object.fileName +
                            "\" is not an apparatus the player places; fix it with <apparatus>");
            }
            // The cap of 9 matches levelSourceText, which groups at most 9 per stock: ten flasks
            // write out as two stock elements.
            const long count = reader.requireInteger("count", 1, 9);
            for (long i = 0; i < count; ++i) {
                level.objects.push_back(object);
                objectElements.push_back(&element);
            }
            continue;
        }
        if (tag == "link") {
            const ElementReader reader(source, element, {"from", "to"});
            level.links.push_back({reader.requireText("from"), reader.requireText("to")});
            linkElements.push_back(&element);
            continue;
        }
        // Only apparatus that the player does not place go here. Param bytes are appended to the
        // file name after a '|', and levelSourceText splits them off again. An empty param leaves
        // a bare '|', which writes back as param="".
        if (tag == "apparatus") {
            const ElementReader reader(source, element,
                                       {"type", "x", "y", "angle", "name", "param"});
            object.type = LevelObjectType::apparatus;
            object.fileName = reader.requireText("type");
            if (apparatus_types::isPlaceable(object.fileName)) {
                reader.fail("\"" + object.fileName +
                            "\" is placed by the player: give it with <stock>");
            }
            if (const auto param = reader.text("param")) {
                object.fileName += "|" + readParameterBytes(reader, *param);
            }
            object.name = reader.text("name").value_or("");
            readPlace(reader, object, true);
        } else if (tag == "target" || tag == "obstacle") {
            const bool target = tag == "target";
            const ElementReader reader =
                target ? ElementReader(source, element,
                                       {"object", "x", "y", "angle", "name", "state", "colour"})
                       : ElementReader(source, element, {"object", "x", "y", "angle", "name"});
            object.type = target ? LevelObjectType::target : LevelObjectType::obstacle;
            object.fileName = reader.requireText("object");
            object.name = reader.text("name").value_or("");
            readPlace(reader, object, true);
            if (target) {
                readParticle(reader, object);
            }
        } else if (tag == "source") {
            // A source has no object file and does not turn.
            const ElementReader reader(source, element, {"x", "y", "name", "state", "colour"});
            object.type = LevelObjectType::source;
            object.name = reader.text("name").value_or("");
            readPlace(reader, object, false);
            readParticle(reader, object);
        } else {
            source.fail(element, "unknown element <" + tag +
                                     "> (stock, apparatus, target, source, obstacle, link)");
        }
        // Every other object is pushed once, with its element.
        level.objects.push_back(std::move(object));
        objectElements.push_back(&element);
    }

    // An object or link index of -1 means none. A level-wide problem is reported at the root.
    // Example: after a stock of 2, object index 3 is the second element that follows the stock.
    if (const auto problem = findLevelProblem(level)) {
        const TiXmlElement* at = &root;
        if (problem->object >= 0) {
            at = objectElements[static_cast<std::size_t>(problem->object)];
        } else if (problem->link >= 0) {
            at = linkElements[static_cast<std::size_t>(problem->link)];
        }
        source.fail(*at, problem->reason);
    }
    return level;
}

std::string levelSourceText(const LevelFile& level) {
    XmlText out;
    out.open("level", {{"width", std::to_string(level.width)},
                       {"height", std::to_string(level.height)},
                       {"title", level.text}});
    // An angle is written only when the object turns and hasAngle holds, and a name only when it
    // is non-empty, matching the defaults that compiling fills in.
    auto placeAttributes = [](const LevelObject& object, bool turns) {
        XmlText::Attributes attributes = {{"x", std::to_string(object.x)},
                                          {"y", std::to_string(object.y)}};
        if (turns && hasAngle(object.angle)) {
            attributes.emplace_back("angle", degreesText(object.angle));
        }
        if (!object.name.empty()) {
            attributes.emplace_back("name", object.name);
        }
        return attributes;
    };
    auto particleAttributes = [](XmlText::Attributes& attributes, const LevelObject& object) {
        attributes.emplace_back("state", std::string(particleStateName(object.state)));
        attributes.emplace_back("colour",
                                std::string(particleColourName(colourMaskOfWord(object.colour))));
    };
    // i is advanced by hand: a stock run skips its whole run and continues past the ++i at the
    // bottom.
    for (std::size_t i = 0; i < level.objects.size();) {
        const LevelObject& object = level.objects[i];
        switch (object.type) {
            case LevelObjectType::apparatus: {
                // Consecutive placeable apparatus of one file name fold into one stock element of
                // up to 9. Five flasks, a beaker, then two flasks write as stock flask 5, beaker
                // 1, flask 2. Their positions are not written, as compiling reads none.
                if (apparatus_types::isPlaceable(object.fileName)) {
                    std::size_t count = 1;
                    while (i + count < level.objects.size() && count < 9 &&
                           level.objects[i + count].type == LevelObjectType::apparatus &&
                           level.objects[i + count].fileName == object.fileName) {
                        ++count;
                    }
                    out.leaf("stock",
                             {{"type", object.fileName}, {"count", std::to_string(count)}});
                    i += count;
                    continue;
                }
                // Without a '|', bar is npos and substr keeps the whole name.
                const std::size_t bar = object.fileName.find('|');
                XmlText::Attributes attributes = {{"type", object.fileName.substr(0, bar)}};
                for (auto& attribute : placeAttributes(object, true)) {
                    attributes.push_back(std::move(attribute));
                }
                if (bar != std::string::npos) {
                    std::string bytes;
                    // Each byte goes through unsigned char, so 200 writes as "200" rather than
                    // "-56".
                    for (char byte : object.fileName.substr(bar + 1)) {
                        bytes += (bytes.empty() ? "" : " ") +
                                 std::to_string(static_cast<unsigned char>(byte));
                    }
                    attributes.emplace_back("param", bytes);
                }
                out.leaf("apparatus", attributes);
                break;
            }
            case LevelObjectType::target:
            case LevelObjectType::obstacle: {
                const bool target = object.type == LevelObjectType::target;
                XmlText::Attributes attributes = {{"object", object.fileName}};
                for (auto& attribute : placeAttributes(object, true)) {
                    attributes.push_back(std::move(attribute));
                }
                if (target) {
                    particleAttributes(attributes, object);
                }
                out.leaf(target ? "target" : "obstacle", attributes);
                break;
            }
            case LevelObjectType::source: {
                XmlText::Attributes attributes = placeAttributes(object, false);
                particleAttributes(attributes, object);
                out.leaf("source", attributes);
                break;
            }
        }
        ++i;
    }
    // Links come after all the objects, the same order as in level.links.
    for (const LevelLink& link : level.links) {
        out.leaf("link", {{"from", link.from}, {"to", link.to}});
    }
    out.close("level");
    return out.text();
}

}  // namespace quillmere::data
