/*
 * Reads an object file, big-endian, in file order: a header with the magic and version, a table of
 * images, the layers with their physics shapes and output points, extra records that are skipped,
 * and one block of frames per layer. Any rule broken while reading throws a Refusal with a reason;
 * readObjectFile turns it, and a read past the end, into an ObjectFileError carrying the path.
 * layerKey turns a layer's path, name and index into the key its fixtures and frames are stored
 * under.
 */
#include "elements/object_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "common/big_endian_reader.h"
#include "elements/catalog/object_shapes.h"
#include "elements/catalog/shape_roles.h"
#include "elements/layer_object.h"
#include "elements/units.h"
#include "math/strings.h"

namespace {

// "ALB" and the version byte.
constexpr std::uint32_t magicLetters = 0x414C4200;
constexpr std::uint32_t maxVersion = 0x11;
// An image record of exactly 4 bytes must hold these bytes and leaves its image entry empty.
constexpr std::array<std::uint8_t, 4> emptyImageMarker = {0x00, 0x0C, 0xAF, 0xFE};
constexpr std::size_t maxPolygonPoints = 8;

enum ShapeKind : std::uint8_t { box = 0, circle = 1, polygon = 2 };

// A refusal found while reading; the caller adds the path.
struct Refusal {
    std::string reason;
};

// Unwinds out of ObjectFileReader; readObjectFile catches it.
[[noreturn]] void refuse(std::string reason) {
    throw Refusal{std::move(reason)};
}

std::string hex(std::uint32_t value) {
    char text[16];
    // Eight hex digits after 0x and the terminator take 11 of the 16 chars.
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Marks the record `index` of a table as given; one outside the table or given before is refused
// with `name` and the matching reason.
void markGiven(std::vector<bool>& given, std::int16_t index, const std::string& name,
               const std::string& outsideReason, const std::string& twiceReason) {
    // The sign is tested before the cast. With a table of 3, index 3 or -1 is outside, and a
    // second record with index 1 is given twice. Since a table of n reads n records and each must
    // be a new index below n, every record of the table ends up given exactly once.
    if (index < 0 || static_cast<std::size_t>(index) >= given.size()) {
        refuse(name + outsideReason);
    }
    if (given[index]) {
        refuse(name + twiceReason);
    }
    given[index] = true;
}

// A count that must not be negative.
std::size_t count(std::int16_t value, const std::string& what) {
    if (value < 0) {
        refuse(what + " is negative (" + std::to_string(value) + ")");
    }
    return static_cast<std::size_t>(value);
}

class ObjectFileReader {
  public:
    explicit ObjectFileReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    // The sections must be read in this order, as each starts where the last ended and layers
    // check their image against the table read before them; contents_ is moved out, so read()
    // serves once.
    ObjectFileContents read() {
        readHeader();
        readImages();
        readLayers();
        readExtras();
        readFrames();
        return std::move(contents_);
    }

  private:
    void readHeader() {
        const auto magic = static_cast<std::uint32_t>(in_.s32());
        // The top three bytes must be the letters and the low byte the version: 0x414C4211 passes,
        // 0x414C4212 is refused.
        if ((magic & 0xFFFFFF00u) != magicLetters || (magic & 0xFFu) > maxVersion) {
            refuse("the magic " + hex(magic) +
                   " is not \"ALB\" followed by a version of 0x11 or less (valid)");
        }
        // The rest of the header, 20 bytes, is read and thrown away.
        in_.skip(8);
        in_.s16();
        in_.s16();
        in_.skip(8);
    }

    void readImages() {
        const std::size_t imageCount = count(in_.s16(), "the image count");
        contents_.images.resize(imageCount);
        std::vector<bool> seen(imageCount, false);
        for (std::size_t record = 0; record < imageCount; ++record) {
            const std::int16_t id = in_.s16();
            const std::string image = "image " + std::to_string(id);
            markGiven(seen, id, image,
                      " is outside the image table of " + std::to_string(imageCount),
                      " is given twice");
            const std::int32_t length = in_.s32();
            if (length < 0) {
                refuse(image + " has a negative length (" + std::to_string(length) + ")");
            }
            // Checked here so that an overlong image gets its own reason rather than a short read.
            if (static_cast<std::size_t>(length) > in_.remaining()) {
                refuse(image + " is " + std::to_string(length) + " bytes long but the file has " +
                       std::to_string(in_.remaining()) + " left");
            }
            const std::span<const std::uint8_t> data = in_.bytes(length);
            // Only a length of 4 is tested against the marker; any other length, 0 included, is
            // kept as the image.
            if (length != 4) {
                contents_.images[id] = data;
            } else if (!std::equal(data.begin(), data.end(), emptyImageMarker.begin())) {
                refuse(image +
                       " of 4 bytes is not the empty image 00 0C AF FE "
                       "(*(uint32_t *)(buffer) == 0xfeaf0c00)");
            }
        }
    }

    void readLayers() {
        const std::size_t layerCount = count(in_.s16(), "the layer count");
        contents_.layers.resize(layerCount);
        std::vector<bool> seen(layerCount, false);
        for (std::size_t record = 0; record < layerCount; ++record) {
            const std::int16_t index = in_.s16();
            const std::string layer = "layer " + std::to_string(index);
            markGiven(seen, index, layer,
                      " is outside the layer table of " + std::to_string(layerCount),
                      " is given twice");
            readLayer(contents_.layers[index], layer);
        }
    }

    void readLayer(ObjectFileLayer& layer, const std::string& what) {
        const std::size_t nameLength = in_.u8();
        if (nameLength > maxLayerNameLength) {
            refuse(what + " has a name of " + std::to_string(nameLength) +
                   " bytes; at most 99 fit");
        }
        layer.name = in_.text(nameLength);
        layer.width = in_.s16();
        layer.height = in_.s16();
        // The signed value is taken as unsigned, so a negative one becomes a large number that
        // must equal noImage or fail the table check.
        const auto image = static_cast<std::uint16_t>(in_.s16());
        if (image != noImage) {
            if (image >= contents_.images.size()) {
                refuse(what + " shows image " + std::to_string(image) +
                       ", which the image table does not have");
            }
            layer.image = image;
        }
        const std::size_t shapeCount = count(in_.s16(), what + "'s shape count");
        for (std::size_t shape = 0; shape < shapeCount; ++shape) {
            readShape(layer, what + ", shape " + std::to_string(shape));
        }
        // Output points are counted only after all shapes, so a layer with 9 output circles is
        // refused at the end.
        if (layer.outputs.size() > LayerObject::maxOutputPoints) {
            refuse(what + " has " + std::to_string(layer.outputs.size()) +
                   " output points; at most 8 fit");
        }
    }

    void readShape(ObjectFileLayer& layer, const std::string& what) {
        const std::uint8_t kind = in_.u8();
        const ShapeRole role = shape_roles::roleOf(in_.u8(), kind == circle);
        b2FixtureDef fixture;
        // Sensors and attractors detect contacts without colliding; only an attractor gets the
        // mark in its user data.
        fixture.isSensor = role == ShapeRole::sensor || role == ShapeRole::attractor;
        fixture.userData = role == ShapeRole::attractor ? attractorSensorMark : nullptr;
        switch (kind) {
            case box: {
                const std::int16_t left = in_.s16();
                const std::int16_t top = in_.s16();
                const std::int16_t width = in_.s16();
                const std::int16_t height = in_.s16();
                requireImageSize(layer, what);
                if (width <= 0 || height <= 0) {
                    refuse(what + " is a box of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels, which has no area");
                }
                layer.fixtures.emplace_back(object_shapes::box(left, top, width, height), fixture);
                break;
            }
            case circle: {
                const std::int16_t x = in_.s16();
                const std::int16_t y = in_.s16();
                const std::int16_t radius = in_.s16();
                // An output circle becomes a point only: its radius is read and ignored, and
                // neither the radius nor the image size is checked.
                if (role == ShapeRole::output) {
                    const b2Vec2 at = object_shapes::point(x, y);
                    layer.outputs.push_back({at.x, at.y});
                    break;
                }
                if (radius <= 0) {
                    refuse(what + " is a circle of radius " + std::to_string(radius) +
                           " pixels, which has no area");
                }
                layer.fixtures.emplace_back(object_shapes::circle(x, y, radius), fixture);
                break;
            }
            case polygon: {
                const std::int16_t nvertices = in_.s16();
                // The upper bound is checked first; a negative count fails the lower one.
                if (nvertices > static_cast<std::int16_t>(maxPolygonPoints)) {
                    refuse(what + " is a polygon of " + std::to_string(nvertices) +
                           " points; at most 8 fit (nvertices <= 8)");
                }
                if (nvertices < 3) {
                    refuse(what + " is a polygon of " + std::to_string(nvertices) +
                           " points; it needs at least 3");
                }
                std::array<b2Vec2, maxPolygonPoints> vertices;
                // The file runs clockwise on screen; the world wants counter-clockwise.
                for (std::int16_t i = nvertices - 1; i >= 0; --i) {
                    // With 4 points, the first pair read lands in vertices[3] and the last in
                    // vertices[0].
                    const std::int16_t x = in_.s16();
                    const std::int16_t y = in_.s16();
                    vertices[i] = object_shapes::point(x, y);
                }
                requireImageSize(layer, what);
                const std::span<const b2Vec2> points(vertices.data(), nvertices);
                std::string reason;
                // A null shape comes with the reason object_shapes::polygon filled in.
                std::unique_ptr<b2PolygonShape> shape = object_shapes::polygon(points, reason);
                if (shape == nullptr) {
                    refuse(what + ": " + reason);
                }
                layer.fixtures.emplace_back(std::move(shape), fixture);
                break;
            }
            default:
                refuse(what + " is of unknown kind " + std::to_string(kind) +
                       " (false && \"Unknown flag while loading layer shapes\")");
        }
    }

    // Box and polygon sizes are measured against the image's size, which must not be 0.
    static void requireImageSize(const ObjectFileLayer& layer, const std::string& what) {
        if (layer.width == 0 || layer.height == 0) {
            refuse(what + " cannot be measured on an image of " + std::to_string(layer.width) +
                   " x " + std::to_string(layer.height) + " pixels");
        }
    }

    void readExtras() {
        const std::int16_t extraCount = in_.s16();
        for (std::int16_t extra = 0; extra < extraCount; ++extra) {
            // Each extra is an s16 and a byte length followed by that many bytes, all dropped; a
            // count of 0 or less reads none.
            in_.s16();
            in_.skip(in_.u8());
        }
    }

    void readFrames() {
        const std::int16_t frameCount = in_.s16();
        // With no layers the frame count is read but nothing else, whatever its value.
        if (contents_.layers.empty()) {
            return;
        }
        if (frameCount <= 0) {
            refuse("the frame count is " + std::to_string(frameCount) +
                   "; every layer needs at least one frame");
        }
        std::vector<bool> seen(contents_.layers.size(), false);
        for (std::size_t block = 0; block < contents_.layers.size(); ++block) {
            const std::int16_t index = in_.s16();
            const std::string frames = "the frames of layer " + std::to_string(index);
            markGiven(seen, index, frames, " are for a layer outside the layer table",
                      " are given twice (tmp == NULL)");
            LayerFrames& layerFrames = contents_.layers[index].frames;
            // Every layer gets the one frame count read above, and each block follows its layer
            // index; as with the tables, every layer's frames are read exactly once.
            layerFrames.resize(static_cast<std::size_t>(frameCount));
            for (std::size_t frame = 0; frame < layerFrames.size(); ++frame) {
                readFrame(layerFrames[frame], frames + ", frame " + std::to_string(frame));
            }
        }
    }

    void readFrame(LayerFrame& frame, const std::string& what) {
        frame.present = in_.u8() != 0;
        // An absent frame holds only its present byte; its other fields stay as the frame was
        // made.
        if (!frame.present) {
            return;
        }
        frame.x = object_shapes::metres(in_.s32());
        frame.y = -object_shapes::metres(in_.s32());
        // The angle is read in radians and kept in degrees, with its sign changed like y.
        frame.angle = -in_.f32() * degreesPerRadian;
        // NaN or infinity in the file, or a value that overflows in the conversion, is refused.
        if (!std::isfinite(frame.angle)) {
            refuse(what + ": the angle is not a finite number of degrees");
        }
    }

    vantrel::BigEndianReader in_;
    ObjectFileContents contents_;
};

}  // namespace

// what() gives "path: reason", while path_ and reason_ keep the two parts apart.
ObjectFileError::ObjectFileError(std::string_view path, std::string reason)
    : std::runtime_error(std::string(path) + ": " + reason),
      path_(path),
      reason_(std::move(reason)) {}

ObjectFileContents readObjectFile(std::span<const std::uint8_t> bytes, std::string_view path) {
    try {
        return ObjectFileReader(bytes).read();
    } catch (const Refusal& refusal) {
        throw ObjectFileError(path, refusal.reason);
    } catch (const vantrel::BigEndianReader::ShortRead& shortFile) {
        throw ObjectFileError(path, shortFile.what());
    }
}

std::uint32_t layerKey(std::string_view path, std::string_view layerName, std::size_t index) {
    std::string text;
    // For path a.alb and layer lid at index 2, the hashed text is a.alb-lid-2.
    text.append(path).append("-").append(layerName).append("-").append(std::to_string(index));
    return vantrel::math::hashName(text);
}
