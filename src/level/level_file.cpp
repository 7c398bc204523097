/*
 * Turns the big-endian bytes of a level file into LevelFileContents, checking each field as it is
 * read and turning any refusal into a LevelFileError that names the path. readLevelFile runs one
 * LevelReader over the bytes. readContents reads the size and text, then each object record
 * through readObject, which hands apparatus to readApparatus and targets and sources to
 * checkParticles, then the links if bytes remain. A read past the end becomes a LevelFileError
 * carrying the reader's message. The stock counts live in the reader, so one reader serves one
 * file.
 */
#include "level/level_file.h"

#include <cmath>
#include <map>
#include <utility>

#include "common/big_endian_reader.h"
#include "elements/catalog/apparatus_types.h"

namespace {

// Both limits are checked against single length bytes, so only the value 255 is refused and 254
// bytes or fewer pass.
constexpr std::size_t maxLevelText = 254;
constexpr std::size_t maxFileName = 254;
// A link is at least its two length bytes.
constexpr std::size_t smallestLink = 2;

// The colour mask of a 0x00RRGGBB word: each non-zero channel sets its bit.
ParticleColor colourMaskOf(std::uint32_t word) {
    // Example: 0x00FF0080 sets red and blue, giving 1 | 4 = 5; a word of 0 gives no bits, which
    // checkParticles refuses for targets and sources.
    return static_cast<ParticleColor>(((word & 0xFF0000u) != 0 ? 1 : 0) |
                                      ((word & 0x00FF00u) != 0 ? 2 : 0) |
                                      ((word & 0x0000FFu) != 0 ? 4 : 0));
}

// A name that stays in its folder: no separators, not "." or "..", no zero byte.
bool isPlainBaseName(std::string_view name) {
    // The search set is given an explicit length of 4 so it holds the zero byte besides '/', '\\'
    // and ':'; a bare literal would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

class LevelReader {
  public:
    LevelReader(std::span<const std::uint8_t> bytes, std::string_view path)
        : in_(bytes), path_(path) {}

    // A ShortRead thrown anywhere below readContents becomes a LevelFileError with the reader's
    // message; fail never returns, so the catch needs no return.
    LevelFileContents read() {
        try {
            return readContents();
        } catch (const vantrel::BigEndianReader::ShortRead& error) {
            fail(error.what());
        }
    }

  private:
    [[noreturn]] void fail(std::string reason) const {
        throw LevelFileError(path_, std::move(reason));
    }
    [[noreturn]] void failObject(std::size_t index, const std::string& reason) const {
        fail("object " + std::to_string(index) + ": " + reason);
    }

    LevelFileContents readContents() {
        LevelFileContents level;
        in_.s32();
        in_.skip(8);
        level.width = in_.s16();
        level.height = in_.s16();
        if (level.width <= 0 || level.height <= 0) {
            fail("the level measures " + std::to_string(level.width) + " x " +
                 std::to_string(level.height) + " pixels; both must be above 0");
        }
        in_.skip(8);
        const std::uint8_t textLength = in_.u8();
        if (textLength > maxLevelText) {
            fail("the level text is 255 bytes long; at most 254 fit (str_len < 255)");
        }
        in_.skip(textLength);
        const std::int16_t count = in_.s16();
        for (std::int16_t i = 0; i < count; ++i) {
            level.objects.push_back(readObject(static_cast<std::size_t>(i)));
        }
        // Links are optional: a file that ends right after its objects has none, but any byte left
        // over must start a valid link block.
        if (in_.remaining() != 0) {
            readLinks(level);
        }
        return level;
    }

    // Record layout: type, length-prefixed name, a skipped length-prefixed block, state byte,
    // colour word, then, except for sources, one skipped byte and the length-prefixed file name,
    // then 4 skipped bytes, x, y and the angle.
    LevelObjectRecord readObject(std::size_t index) {
        LevelObjectRecord object;
        const std::uint8_t type = in_.u8();
        if (type > static_cast<std::uint8_t>(LevelObjectType::obstacle)) {
            failObject(index, "the object type " + std::to_string(type) + " is unknown");
        }
        object.type = static_cast<LevelObjectType>(type);
        object.name = in_.text(in_.u8());
        in_.skip(in_.u8());
        const std::uint8_t state = in_.u8();
        // State and colour are read for every type to keep the position in step, but only targets
        // and sources keep them.
        const ParticleColor colour = colourMaskOf(static_cast<std::uint32_t>(in_.s32()));
        if (object.type != LevelObjectType::source) {
            in_.skip(1);
            const std::uint8_t fileNameLength = in_.u8();
            if (fileNameLength > maxFileName) {
                failObject(index,
                           "the file name is 255 bytes long; at most 254 fit "
                           "(file_name_length < 255)");
            }
            object.fileName = in_.text(fileNameLength);
        }
        in_.skip(4);
        object.x = in_.s32();
        object.y = in_.s32();
        object.angle = in_.f32();
        if (!std::isfinite(object.angle)) {
            failObject(index, "the angle is not a finite number");
        }
        switch (object.type) {
            case LevelObjectType::apparatus:
                readApparatus(object, index);
                break;
            case LevelObjectType::target:
            case LevelObjectType::source:
                checkParticles(object, index, state, colour);
                break;
            case LevelObjectType::obstacle:
                break;
        }
        // Sources carry no file name, and an apparatus name is matched against the catalog in
        // readApparatus instead.
        if (object.type == LevelObjectType::target || object.type == LevelObjectType::obstacle) {
            if (!isPlainBaseName(object.fileName)) {
                failObject(index, "the object file name \"" + object.fileName +
                                      "\" is not a plain file name inside its folder");
            }
        }
        return object;
    }

    void checkParticles(LevelObjectRecord& object, std::size_t index, std::uint8_t state,
                        ParticleColor colour) const {
        if (!isParticleState(state)) {
            failObject(index, "the state " + std::to_string(state) +
                                  " is none of liquid (0), gas (1) and solid (2)");
        }
        if (colour == color_none) {
            failObject(index, "a target or a source needs a colour; the record gives none");
        }
        object.state = static_cast<ParticleState>(state);
        object.colour = colour;
    }

    void readApparatus(LevelObjectRecord& object, std::size_t index) {
        // Example: "valve|AB" keeps "valve" as the type and the bytes 'A', 'B' as the parameter;
        // without a bar the parameter stays empty.
        const std::size_t bar = object.fileName.find('|');
        if (bar != std::string::npos) {
            const std::string_view bytes = std::string_view(object.fileName).substr(bar + 1);
            object.parameter.assign(bytes.begin(), bytes.end());
            object.fileName.resize(bar);
        }
        const ApparatusType* type = apparatus_types::find(object.fileName);
        if (type == nullptr) {
            failObject(index, "\"" + object.fileName + "\" is no apparatus type (al != NULL)");
        }
        // An empty parameter passes whatever the type takes; only a non-empty one shorter than
        // parameterBytes is refused, such as 2 bytes for a type that takes 4.
        if (!object.parameter.empty() && object.parameter.size() < type->parameterBytes) {
            failObject(index, "\"" + object.fileName + "\" takes " +
                                  std::to_string(type->parameterBytes) +
                                  " parameter bytes; the record gives " +
                                  std::to_string(object.parameter.size()));
        }
        // The first use of a name creates its count at 0; only placeable types are counted, so the
        // tenth placeable of one type fails while fixed ones never do.
        if (type->placeable && ++stock_[object.fileName] > maxStockOfOneType) {
            failObject(index, "the stock holds at most 9 of \"" + object.fileName + "\"");
        }
    }

    void readLinks(LevelFileContents& level) {
        // A negative count turns into a value above 2^31 here and fails the check. Each link takes
        // at least two bytes, so with 10 bytes left a count of 6 is refused and 5 passes.
        const auto count = static_cast<std::uint32_t>(in_.s32());
        if (count > in_.remaining() / smallestLink) {
            fail("the link count " + std::to_string(count) + " runs past the end of the file");
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            LevelLinkRecord link;
            link.from = readLinkName(i);
            link.to = readLinkName(i);
            level.links.push_back(std::move(link));
        }
    }

    // A name over 31 bytes is refused, not cut short.
    std::string readLinkName(std::uint32_t link) {
        const std::uint8_t length = in_.u8();
        if (length > maxLinkNameLength) {
            fail("link " + std::to_string(link) + " names an object of " + std::to_string(length) +
                 " bytes; at most 31 fit");
        }
        return std::string(in_.text(length));
    }

    vantrel::BigEndianReader in_;
    std::string_view path_;
    // Counts span all objects of the file, so the limit of 9 holds across the whole stock.
    std::map<std::string, std::size_t, std::less<>> stock_;
};

}  // namespace

LevelFileError::LevelFileError(std::string_view path, std::string reason)
    : std::runtime_error(std::string(path) + ": " + reason),
      path_(path),
      reason_(std::move(reason)) {}

LevelFileContents readLevelFile(std::span<const std::uint8_t> bytes, std::string_view path) {
    return LevelReader(bytes, path).read();
}
