/*
 * Reads, writes and checks the binary level format. writeLevelFile and readLevelFile walk the same
 * field sequence: header word, padding, size, title, object records, then links. findLevelProblem
 * applies the loaders' rules to a decoded or built LevelFile, stops at the first rule broken and
 * tags it with the object or link index. levelObjectPath and apparatusTypeOf map a record to the
 * object file the game loads for it.
 */
#include "data_compiler/level_file.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "data_compiler/angles.h"
#include "data_compiler/byte_reader.h"
#include "data_compiler/byte_writer.h"
#include "data_compiler/object_file.h"
#include "data_compiler/particle_names.h"
#include "data_compiler/value_rules.h"
#include "elements/catalog/apparatus_types.h"
#include "elements/catalog/obstacle_classes.h"

namespace quillmere::data {
namespace {

// Limits shared by the reader and findLevelProblem; link names get a shorter limit than object
// names, and maxStockOfOneType caps the placeable apparatus of one type in a level's stock.
constexpr std::size_t maxLevelText = 254;
constexpr std::size_t maxFileName = 254;
constexpr std::size_t maxLinkName = 31;
constexpr std::size_t maxStockOfOneType = 9;

// Source records carry no file name field, so the reader and the writer both branch on this to
// keep the record layout in step.
bool hasFileName(LevelObjectType type) {
    return type != LevelObjectType::source;
}

}  // namespace

// The text before the first '|', or the whole name when there is none, since find gives npos and
// substr then takes everything; e.g. "mixer|ab" gives "mixer".
std::string apparatusTypeOf(const LevelObject& object) {
    return object.fileName.substr(0, object.fileName.find('|'));
}

std::string levelObjectPath(const LevelObject& object) {
    // Every enumerator returns inside the switch, so the empty path after it is reached only for a
    // type byte outside the four, which readLevelFile refuses before the cast.
    switch (object.type) {
        case LevelObjectType::target:
            return "targets/" + object.fileName + ".albo";
        case LevelObjectType::obstacle:
            return "obstacles/" + object.fileName + ".albo";
        case LevelObjectType::apparatus:
            // The path comes from the type's catalog entry, not from the record's name, so
            // parameter bytes never enter it.
            return apparatus_types::objectFile(apparatusTypeOf(object));
        case LevelObjectType::source:
            return std::string(obstacle_classes::sourcePrototype) + ".albo";
    }
    return {};
}

// Fields go out in exactly the order readLevelFile takes them in, with no tags to resync on. The
// object count is cast to s16, so callers rely on findLevelProblem's 32767 limit first.
std::vector<std::uint8_t> writeLevelFile(const LevelFile& level) {
    ByteWriter out;
    out.u32(levelMagic);
    out.zeros(8);
    out.s16(level.width);
    out.s16(level.height);
    out.zeros(8);
    out.text8(level.text);
    out.s16(static_cast<std::int16_t>(level.objects.size()));
    for (const LevelObject& object : level.objects) {
        out.u8(static_cast<std::uint8_t>(object.type));
        out.text8(object.name);
        out.text8("");  // the second text, which the game skips
        out.u8(object.state);
        out.u32(object.colour);
        if (hasFileName(object.type)) {
            // One zero byte goes before the file name; the reader skips that byte without looking
            // at it.
            out.u8(0);
            out.text8(object.fileName);
        }
        out.zeros(4);
        out.s32(object.x);
        out.s32(object.y);
        out.f32(object.angle);
    }
    // A link count is written even when there are no links; the reader also accepts a file that
    // ends right after the objects.
    out.u32(static_cast<std::uint32_t>(level.links.size()));
    for (const LevelLink& link : level.links) {
        out.text8(link.from);
        out.text8(link.to);
    }
    return out.take();
}

// The eight bytes after the header word, the eight after the size, each record's second text and
// the byte before its file name are all read past and not kept.
LevelFile readLevelFile(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    LevelFile level;
    if (in.u32() != levelMagic) {
        in.fail("not a level file of this version (header word)");
    }
    in.skip(8);
    level.width = in.s16();
    level.height = in.s16();
    in.skip(8);
    level.text = in.text8();
    if (level.text.size() > maxLevelText) {
        in.fail("the level text is 255 bytes long");
    }
    // A negative count reads no objects, since the loop runs only while i is below count.
    const std::int16_t count = in.s16();
    for (int i = 0; i < count; ++i) {
        LevelObject object;
        const std::uint8_t type = in.u8();
        // Only 0 to 3 match LevelObjectType; a higher byte is refused before the cast.
        if (type > 3) {
            in.fail("object " + std::to_string(i) + " has the unknown type " +
                    std::to_string(type));
        }
        object.type = static_cast<LevelObjectType>(type);
        object.name = in.text8();
        in.text8();
        object.state = in.u8();
        object.colour = in.u32();
        if (hasFileName(object.type)) {
            in.skip(1);
            object.fileName = in.text8();
            if (object.fileName.size() > maxFileName) {
                in.fail("object " + std::to_string(i) + " has a file name of 255 bytes");
            }
        }
        in.skip(4);
        object.x = in.s32();
        object.y = in.s32();
        object.angle = in.f32();
        level.objects.push_back(std::move(object));
    }
    // A file may stop right after the objects and give a level with no links; otherwise a link
    // count follows, then that many from and to pairs.
    if (!in.atEnd()) {
        const std::uint32_t links = in.u32();
        for (std::uint32_t i = 0; i < links; ++i) {
            LevelLink link;
            link.from = in.text8();
            link.to = in.text8();
            level.links.push_back(std::move(link));
        }
    }
    // Any bytes left after the links are refused, so only an exact layout reads.
    if (!in.atEnd()) {
        in.fail("bytes follow the links");
    }
    return level;
}

// Checks run in a fixed order and return at the first failure: the level's own limits, then each
// object by index, then each link. So when an object and a link are both at fault, the object is
// the one reported.
std::optional<LevelProblem> findLevelProblem(const LevelFile& level) {
    auto levelFault = [](std::string reason) { return LevelProblem{-1, -1, std::move(reason)}; };
    if (level.width <= 0 || level.height <= 0) {
        return levelFault("the level's width and height must be above 0");
    }
    if (level.text.size() > maxLevelText) {
        return levelFault("the level's text is longer than 254 bytes");
    }
    if (const auto problem = textProblem(level.text)) {
        return levelFault("the level's text: " + *problem);
    }
    // 32767 is the largest count the s16 field that writeLevelFile uses can hold.
    if (level.objects.size() > 32767) {
        return levelFault("a level holds at most 32767 objects");
    }

    // named feeds the link checks below; stock counts the placeable apparatus of each type;
    // sources holds each tap's state and colour pair.
    std::map<std::string, int> named;  // name to object
    std::map<std::string, std::size_t> stock;
    std::set<std::pair<int, int>> sources;
    for (std::size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObject& object = level.objects[i];
        auto fault = [i](std::string reason) {
            return LevelProblem{static_cast<int>(i), -1, std::move(reason)};
        };
        if (object.name.size() > 255) {
            return fault("a name is at most 255 bytes long");
        }
        if (object.fileName.size() > maxFileName) {
            return fault("a file name is at most 254 bytes long");
        }
        // An apparatus's parameter bytes follow its type and are written back as numbers.
        const std::string_view fileText =
            object.type == LevelObjectType::apparatus
                ? std::string_view(object.fileName).substr(0, object.fileName.find('|'))
                : std::string_view(object.fileName);
        // Only the name and the type part of an apparatus file name are checked as text;
        // parameterProblem judges the bytes after '|' instead.
        for (const std::string_view text : {std::string_view(object.name), fileText}) {
            if (const auto problem = textProblem(text)) {
                return fault(*problem);
            }
        }
        for (const std::int32_t coordinate : {object.x, object.y}) {
            if (const auto problem = coordinateProblem(coordinate)) {
                return fault("the place " + *problem);
            }
        }
        if (const auto problem = angleProblem(object.angle)) {
            return fault(*problem);
        }
        if (object.type == LevelObjectType::target || object.type == LevelObjectType::source) {
            // The mask taken from the colour word must lie in 1 to 7, and the word must be exactly
            // the one colourWordOfMask gives back for that mask.
            const std::uint8_t colour = colourMaskOfWord(object.colour);
            if (object.state > 2) {
                return fault("the state must be liquid, gas or solid");
            }
            if (colour < 1 || colour > 7) {
                return fault("the colour must be one of the seven particle colours");
            }
            // The sources name a colour by its word; another word of the same colour would not
            // come back from them.
            if (object.colour != colourWordOfMask(colour)) {
                return fault("the colour word is not the one the sources write for " +
                             std::string(particleColourName(colour)));
            }
            // A repeated state and colour pair fails to emplace, so the second tap of that kind is
            // the one reported.
            if (object.type == LevelObjectType::source &&
                !sources.emplace(object.state, colour).second) {
                return fault("a second tap of " + std::string(particleColourName(colour)) + " " +
                             std::string(particleStateName(object.state)) +
                             ": taps of one state and colour share one source, so a level has "
                             "at most one");
            }
        }
        // Obstacles and apparatus must leave state and colour at 0.
        if (object.type == LevelObjectType::obstacle || object.type == LevelObjectType::apparatus) {
            if (object.state != 0 || object.colour != 0) {
                return fault("an obstacle or an apparatus has no particle state or colour");
            }
        }
        if (object.type == LevelObjectType::source && hasAngle(object.angle)) {
            return fault("a tap has no angle");
        }
        bool inStock = false;
        if (object.type == LevelObjectType::apparatus) {
            const std::string type = apparatusTypeOf(object);
            const ApparatusType* known = apparatus_types::find(type);
            if (known == nullptr) {
                return fault("\"" + type + "\" is not an apparatus type");
            }
            // The parameter starts after the type and its '|'. min clamps the start, so a name
            // with no '|' gives an empty view rather than throwing: for "mixer" the start is
            // min(5, 6) = 5, which leaves an empty parameter.
            const std::string_view parameter =
                std::string_view(object.fileName)
                    .substr(std::min(object.fileName.size(), type.size() + 1));
            if (const auto problem = apparatus_types::parameterProblem(
                    *known,
                    {reinterpret_cast<const std::uint8_t*>(parameter.data()), parameter.size()})) {
                return fault(*problem);
            }
            // Placeable types go into the stock rather than onto the board, so their record must
            // be bare: at the origin, with no angle or name, and a file name that is only the
            // type.
            inStock = apparatus_types::isPlaceable(type);
            if (inStock && (object.x != 0 || object.y != 0 || hasAngle(object.angle) ||
                            !object.name.empty() || object.fileName != type)) {
                return fault("an apparatus in the stock has no place, angle, name or parameter");
            }
            // Only stock records are counted, so the tenth stock record of one type fails.
            if (inStock && ++stock[type] > maxStockOfOneType) {
                return fault("the stock holds more than 9 of \"" + type + "\"");
            }
        } else if (object.type != LevelObjectType::source) {
            // Target and obstacle names are joined into a folder path, so empty names, "." and
            // "..", '|', both slashes, ':' and NUL are refused. The view of length 5 keeps the NUL
            // in the set.
            if (object.fileName.empty() || object.fileName == "." || object.fileName == ".." ||
                object.fileName.find_first_of(std::string_view("|/\\:\0", 5)) !=
                    std::string::npos) {
                return fault("the object file name must be a plain base name");
            }
            // The limit applies to the joined path, so the folder prefix and ".albo" count towards
            // it.
            if (levelObjectPath(object).size() > maxObjectPathLength) {
                return fault("the object file path " + levelObjectPath(object) +
                             " is longer than 63 characters");
            }
        }
        // Empty names cannot be linked and may repeat. Non-empty ones must be unique, because
        // links find their objects by name.
        if (!object.name.empty() && !named.emplace(object.name, static_cast<int>(i)).second) {
            return fault("a second object named \"" + object.name + "\"");
        }
    }

    // Each from name may appear in only one link, so an object works at most one other; a to name
    // may appear in several links.
    std::set<std::string> working;
    for (std::size_t i = 0; i < level.links.size(); ++i) {
        const LevelLink& link = level.links[i];
        auto fault = [i](std::string reason) {
            return LevelProblem{-1, static_cast<int>(i), std::move(reason)};
        };
        for (const std::string* name : {&link.from, &link.to}) {
            // Link names are limited to 31 bytes, so an object with a longer name passes the
            // object checks but cannot be linked.
            if (name->empty() || name->size() > maxLinkName) {
                return fault("a link names objects of 1 to 31 bytes");
            }
            if (const auto problem = textProblem(*name)) {
                return fault(*problem);
            }
            if (!named.contains(*name)) {
                return fault("no object is named \"" + *name + "\"");
            }
        }
        if (!working.insert(link.from).second) {
            return fault("\"" + link.from + "\" already works another object");
        }
    }
    return std::nullopt;
}

}  // namespace quillmere::data
