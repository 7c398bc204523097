/*
 * Reads, writes and checks the binary object file. Its layout is a magic-and-version word, 20 zero
 * bytes, an image table, a layer table with each layer's shapes, extra records, then a frame block
 * per layer. writeObjectFile writes the slots in index order, while readObjectFile accepts them in
 * any order through readSlots as long as each slot appears once. readShape drops what the game
 * ignores, so a read-back object can differ from its bytes. findObjectProblem then judges an
 * object against game limits, some of which depend on the path it is loaded by.
 */
#include "data_compiler/object_file.h"

#include <algorithm>
#include <string_view>

#include "data_compiler/byte_reader.h"
#include "data_compiler/byte_writer.h"
#include "data_compiler/class_rules.h"
#include "data_compiler/falling_objects.h"
#include "data_compiler/png_image.h"
#include "data_compiler/polygon_rules.h"
#include "data_compiler/value_rules.h"
#include "elements/catalog/level_layers.h"
#include "elements/catalog/obstacle_classes.h"
#include "math/strings.h"

namespace quillmere::data {

// The circle flag is passed because the role a flag byte gives depends on whether the shape is a
// circle.
ShapeRole roleOf(const ObjectShape& shape) {
    return shape_roles::roleOf(shape.role, shape.kind == ShapeKind::circle);
}

namespace {

// A box writes every entry of values, a circle only the first three, and a polygon its point count
// followed by x,y pairs.
void writeShape(ByteWriter& out, const ObjectShape& shape) {
    out.u8(static_cast<std::uint8_t>(shape.kind));
    out.u8(shape.role);
    switch (shape.kind) {
        case ShapeKind::box:
            for (std::int16_t value : shape.values) {
                out.s16(value);
            }
            break;
        case ShapeKind::circle:
            for (int i = 0; i < 3; ++i) {
                out.s16(shape.values[i]);
            }
            break;
        case ShapeKind::polygon:
            out.s16(static_cast<std::int16_t>(shape.points.size()));
            for (const ShapePoint& point : shape.points) {
                out.s16(point.x);
                out.s16(point.y);
            }
            break;
    }
}

// Keeps only what the game makes of a shape: the role its flag byte gives, and no radius for an
// output point. A file holding another flag byte for the role, or a radius there, is written back
// otherwise, so that the dump refuses what its source could not say.
ObjectShape readShape(ByteReader& in) {
    ObjectShape shape;
    const std::uint8_t kind = in.u8();
    const std::uint8_t flag = in.u8();
    switch (kind) {
        case 0:
            shape.kind = ShapeKind::box;
            for (std::int16_t& value : shape.values) {
                value = in.s16();
            }
            break;
        case 1: {
            shape.kind = ShapeKind::circle;
            shape.values[0] = in.s16();
            shape.values[1] = in.s16();
            const std::int16_t radius = in.s16();
            // An output-point circle keeps its default radius, so the radius read from the file is
            // dropped.
            if (shape_roles::roleOf(flag, true) != ShapeRole::output) {
                shape.values[2] = radius;
            }
            break;
        }
        case 2: {
            shape.kind = ShapeKind::polygon;
            const std::int16_t count = in.s16();
            if (count < 0 || static_cast<std::size_t>(count) > maxPolygonPoints) {
                in.fail("a polygon of " + std::to_string(count) + " points (at most 8)");
            }
            for (int i = 0; i < count; ++i) {
                // x is read in its own statement because the order of evaluation inside a braced
                // initialiser list with a call is what keeps x before y; reading both inside one
                // call's arguments would leave the order unspecified.
                const std::int16_t x = in.s16();
                shape.points.push_back({x, in.s16()});
            }
            break;
        }
        default:
            in.fail("unknown shape kind " + std::to_string(kind));
    }
    // The role becomes the value roleOf gives, not the raw flag byte.
    shape.role =
        static_cast<std::uint8_t>(shape_roles::roleOf(flag, shape.kind == ShapeKind::circle));
    return shape;
}

// Reads `count` records that each name their slot first, into slots 0..count-1; every slot
// must be named exactly once.
template <class Slot, class ReadOne>
std::vector<Slot> readSlots(ByteReader& in, int count, const char* what, ReadOne readOne) {
    // A negative count gives an empty table and no reads.
    std::vector<Slot> slots(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<bool> filled(slots.size(), false);
    for (int i = 0; i < count; ++i) {
        const std::int16_t slot = in.s16();
        // With count 3, the slots 2, 0, 1 are accepted. A repeated 2, or a slot of 3, is refused.
        if (slot < 0 || slot >= count || filled[static_cast<std::size_t>(slot)]) {
            in.fail(std::string(what) + " slot " + std::to_string(slot) +
                    " is outside the table or given twice");
        }
        filled[static_cast<std::size_t>(slot)] = true;
        slots[static_cast<std::size_t>(slot)] = readOne(in);
    }
    return slots;
}

}  // namespace

bool sharesOneBody(const std::string& path) {
    // Paths under "obstacles/" and "targets/" also get the start-frame and falling-object checks
    // in findObjectProblem.
    return path.starts_with("obstacles/") || path.starts_with("targets/");
}

std::string loaderName(const std::string& path) {
    constexpr std::string_view extension = ".albo";
    // "obstacles/door.albo" gives "obstacles/door". A path without the extension is returned
    // unchanged.
    return path.substr(0, path.size() - (path.ends_with(extension) ? extension.size() : 0));
}

std::uint32_t layerKey(const std::string& path, const std::string& layerName, int index) {
    // Hashes "path-layer-index", for example "targets/t-base-0".
    return vantrel::math::hashName(path + "-" + layerName + "-" + std::to_string(index));
}

std::vector<std::uint8_t> writeObjectFile(const ObjectFile& object) {
    ByteWriter out;
    // The version sits in the low byte, matching the mask check in readObjectFile.
    out.u32(objectMagicBase | object.version);
    // These 20 zero bytes are the ones readObjectFile skips.
    out.zeros(8);
    out.s16(0);
    out.s16(0);
    out.zeros(8);
    out.s16(static_cast<std::int16_t>(object.images.size()));
    for (std::size_t id = 0; id < object.images.size(); ++id) {
        out.s16(static_cast<std::int16_t>(id));
        const auto& png = object.images[id];
        if (png) {
            out.u32(static_cast<std::uint32_t>(png->size()));
            out.raw(*png);
        } else {
            // An empty slot is written as the marker bytes, which readObjectFile turns back into
            // an empty slot.
            out.u32(emptyImageMarker.size());
            out.raw(emptyImageMarker);
        }
    }
    out.s16(static_cast<std::int16_t>(object.layers.size()));
    for (std::size_t index = 0; index < object.layers.size(); ++index) {
        const ObjectLayer& layer = object.layers[index];
        out.s16(static_cast<std::int16_t>(index));
        out.text8(layer.name);
        out.s16(layer.width);
        out.s16(layer.height);
        out.u16(layer.image);
        out.s16(static_cast<std::int16_t>(layer.shapes.size()));
        for (const ObjectShape& shape : layer.shapes) {
            writeShape(out, shape);
        }
    }
    out.s16(0);  // no extra records
    // The frame count is taken from the first layer. findObjectProblem requires every layer to
    // have this many frames, or the blocks would not read back.
    const std::size_t frames = object.layers.empty() ? 0 : object.layers.front().frames.size();
    out.s16(static_cast<std::int16_t>(frames));
    for (std::size_t index = 0; index < object.layers.size(); ++index) {
        out.s16(static_cast<std::int16_t>(index));
        for (const ObjectFrame& frame : object.layers[index].frames) {
            out.u8(frame.present ? 1 : 0);
            if (frame.present) {
                out.s32(frame.x);
                out.s32(frame.y);
                out.f32(frame.angle);
            }
        }
    }
    return out.take();
}

ObjectFile readObjectFile(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    ObjectFile object;
    const std::uint32_t magic = in.u32();
    // The top three bytes must equal objectMagicBase, and the low byte must be at most
    // maxObjectVersion.
    if ((magic & 0xFFFFFF00u) != objectMagicBase || (magic & 0xFFu) > maxObjectVersion) {
        in.fail("not an object file: the header is not \"ALB\" and a version up to 0x11");
    }
    object.version = static_cast<std::uint8_t>(magic);
    in.skip(8 + 2 + 2 + 8);

    using Image = std::optional<std::vector<std::uint8_t>>;
    object.images = readSlots<Image>(in, in.s16(), "image", [](ByteReader& in) -> Image {
        const std::uint32_t length = in.u32();
        const std::span<const std::uint8_t> data = in.bytes(length);
        // Data of exactly the marker's length is always read as an empty slot, so a 4-byte image
        // must equal the marker.
        if (length == emptyImageMarker.size()) {
            if (!std::equal(data.begin(), data.end(), emptyImageMarker.begin())) {
                in.fail("an empty image must hold 00 0C AF FE");
            }
            return std::nullopt;
        }
        return std::vector<std::uint8_t>(data.begin(), data.end());
    });

    const std::int16_t layerCount = in.s16();
    object.layers = readSlots<ObjectLayer>(in, layerCount, "layer", [](ByteReader& in) {
        ObjectLayer layer;
        layer.name = in.text8();
        layer.width = in.s16();
        layer.height = in.s16();
        layer.image = in.u16();
        const std::int16_t shapes = in.s16();
        for (int i = 0; i < shapes; ++i) {
            layer.shapes.push_back(readShape(in));
        }
        return layer;
    });

    // Each extra record is an s16 followed by a length byte and that many bytes, all skipped.
    const std::int16_t extras = in.s16();
    for (int i = 0; i < extras; ++i) {
        in.s16();
        in.skip(in.u8());
    }

    const std::int16_t frameCount = in.s16();
    // A negative count is tolerated only when there are no layers; with no blocks it is never
    // used.
    if (frameCount < 0 && layerCount > 0) {
        in.fail("a negative frame count");
    }
    std::vector<bool> framed(object.layers.size(), false);
    // One frame block per layer, in any order, each naming its layer once.
    for (std::size_t block = 0; block < object.layers.size(); ++block) {
        const std::int16_t index = in.s16();
        if (index < 0 || index >= layerCount || framed[static_cast<std::size_t>(index)]) {
            in.fail("frame block for layer " + std::to_string(index) +
                    ", which is outside the table or framed twice");
        }
        framed[static_cast<std::size_t>(index)] = true;
        std::vector<ObjectFrame>& frames = object.layers[static_cast<std::size_t>(index)].frames;
        for (int i = 0; i < frameCount; ++i) {
            ObjectFrame frame;
            frame.present = in.u8() != 0;
            if (frame.present) {
                frame.x = in.s32();
                frame.y = in.s32();
                frame.angle = in.f32();
            }
            frames.push_back(frame);
        }
    }
    // Bytes left after the last frame block make the file invalid.
    if (!in.atEnd()) {
        in.fail("bytes follow the frames");
    }
    return object;
}

// Returns the first fault found, checking in this order: the path length and the image count, the
// layer room, each PNG, each layer in turn, then the frame totals and the class and falling-object
// rules.
std::optional<ObjectProblem> findObjectProblem(const ObjectFile& object, const std::string& path) {
    if (path.size() > maxObjectPathLength) {
        return ObjectProblem{.reason = "the path " + path + " is longer than 63 characters"};
    }
    if (object.images.size() > 0x7FFF) {
        return ObjectProblem{.reason = "too many images"};
    }
    if (auto fault = level_layers::roomFault(0, object.layers.size())) {
        return ObjectProblem{.reason = std::move(*fault)};
    }
    for (std::size_t i = 0; i < object.images.size(); ++i) {
        if (object.images[i]) {
            std::string reason;
            if (!pngSize(*object.images[i], reason)) {
                return ObjectProblem{.image = static_cast<int>(i),
                                     .reason = "the image is not a PNG the game reads: " + reason};
            }
        }
    }
    // An object of no layers has no frames either: the game reads none.
    const std::size_t frameCount = object.layers.empty() ? 0 : object.layers.front().frames.size();
    for (std::size_t l = 0; l < object.layers.size(); ++l) {
        const ObjectLayer& layer = object.layers[l];
        auto fault = [l](std::string reason, int shape = -1, int frame = -1) {
            return ObjectProblem{.layer = static_cast<int>(l),
                                 .shape = shape,
                                 .frame = frame,
                                 .reason = std::move(reason)};
        };
        if (layer.name.size() > maxLayerNameLength) {
            return fault("a layer name is at most 99 bytes long");
        }
        if (const auto problem = textProblem(layer.name)) {
            return fault("the layer's name: " + *problem);
        }
        // noImage means the layer shows no image, so the table checks are skipped.
        if (layer.image != noImage) {
            if (layer.image >= object.images.size()) {
                return fault("the layer's image " + std::to_string(layer.image) +
                             " is outside the image table");
            }
            if (!object.images[layer.image]) {
                return fault("the layer shows an empty image slot");
            }
        }
        if (layer.width < 0 || layer.height < 0) {
            return fault("a layer's width and height are not negative");
        }
        if (layer.shapes.size() > 0x7FFF) {
            return fault("too many shapes");
        }
        // hasFixtures becomes true once any shape that is not an output point is seen.
        std::size_t outputs = 0;
        bool hasFixtures = false;
        for (std::size_t s = 0; s < layer.shapes.size(); ++s) {
            const ObjectShape& shape = layer.shapes[s];
            const int at = static_cast<int>(s);
            const bool output = roleOf(shape) == ShapeRole::output;
            hasFixtures = hasFixtures || !output;
            switch (shape.kind) {
                case ShapeKind::box:
                    if (shape.values[2] <= 0 || shape.values[3] <= 0) {
                        return fault("a box's width and height must be above 0", at);
                    }
                    break;
                case ShapeKind::circle:
                    if (!output && shape.values[2] <= 0) {
                        return fault("a circle's radius must be above 0", at);
                    }
                    break;
                case ShapeKind::polygon:
                    if (std::string reason; !isGamePolygon(shape.points, reason)) {
                        return fault(reason, at);
                    }
                    break;
            }
            // Circles are exempt. A box or polygon needs a layer of positive width and height.
            if (shape.kind != ShapeKind::circle && (layer.width == 0 || layer.height == 0)) {
                return fault(
                    "boxes and polygons are measured on the layer's image: its width and "
                    "height must be above 0",
                    at);
            }
            // outputs is incremented only for output points, because && stops at a false output.
            if (output && ++outputs > maxOutputPoints) {
                return fault("a layer has at most 8 output points", at);
            }
        }
        // Every layer must match the first layer's count.
        if (layer.frames.size() != frameCount) {
            return fault("every layer has the same number of frames");
        }
        for (std::size_t f = 0; f < layer.frames.size(); ++f) {
            const ObjectFrame& frame = layer.frames[f];
            if (!frame.present) {
                continue;
            }
            for (const std::int32_t coordinate : {frame.x, frame.y}) {
                if (const auto problem = coordinateProblem(coordinate)) {
                    return fault("the frame's place " + *problem, -1, static_cast<int>(f));
                }
            }
            if (const auto problem = angleProblem(frame.angle)) {
                return fault(*problem, -1, static_cast<int>(f));
            }
        }
        // For these paths, the first frame is judged by obstacle_classes::layerStartFault,
        // together with whether the layer has fixtures.
        if (sharesOneBody(path) && !layer.frames.empty()) {
            const ObjectFrame& start = layer.frames[0];
            if (auto reason = obstacle_classes::layerStartFault(
                    hasFixtures, start.present, static_cast<float>(start.x),
                    static_cast<float>(start.y), start.angle)) {
                return fault(std::move(*reason), -1, 0);
            }
        }
    }
    if (frameCount == 0 && !object.layers.empty()) {
        return ObjectProblem{.reason = "every layer needs at least one frame"};
    }
    // The frame count must fit the s16 that writeObjectFile writes it as.
    if (frameCount > 0x7FFF) {
        return ObjectProblem{.reason = "too many frames"};
    }
    if (auto reason = classProblem(object, path)) {
        return ObjectProblem{.reason = std::move(*reason)};
    }
    if (sharesOneBody(path)) {
        if (auto reason = fallingObjectProblem(object, path)) {
            return ObjectProblem{.reason = std::move(*reason)};
        }
    }
    return std::nullopt;
}

}  // namespace quillmere::data
