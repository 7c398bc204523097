/*
 * Turns an object source document into an ObjectFile, and an ObjectFile back into source text.
 * compileObjectSource walks the root's <image> and <layer> children in document order, filling
 * image slots and layers while a SourceMap records the element behind each image, layer, shape and
 * frame. It then pads frameless layers, asks findObjectProblem about the whole object under its
 * data path, and reports any problem at the element that problem points to. objectSourceText
 * writes the same form back, naming images by slot, and reverses polygons on the way out just as
 * readShape reverses them on the way in.
 */
#include "data_compiler/object_source.h"

#include <algorithm>
#include <climits>
#include <map>

#include "data_compiler/angles.h"
#include "data_compiler/png_image.h"
#include "data_compiler/value_rules.h"
#include "data_compiler/xml_text.h"

namespace quillmere::data {
namespace {

// Layer width and height are stored as int16, so they are capped at 32767.
constexpr long pixelLimit = SHRT_MAX;

// Index-aligned with the compiled object: images[i] is slot i's element, layers[i] is layer i's,
// and shapes[i][j] and frames[i][j] are layer i's shape j and frame j. Frames added by padding
// have no element, so frames[i] stays empty for a layer that had none.
struct SourceMap {
    std::vector<const TiXmlElement*> images;
    std::vector<const TiXmlElement*> layers;
    std::vector<std::vector<const TiXmlElement*>> shapes;
    std::vector<std::vector<const TiXmlElement*>> frames;
};

// Reads a required attribute in int16 range, so the cast cannot wrap.
std::int16_t pixel(const ElementReader& reader, const char* name) {
    return static_cast<std::int16_t>(reader.requireInteger(name, SHRT_MIN, SHRT_MAX));
}

// A missing role means solid. The output role is never read from this attribute; readShape sets it
// only for <output> elements. Any other name is a source error.
std::uint8_t readRole(const ElementReader& reader) {
    const std::string role = reader.text("role").value_or("solid");
    if (role == "solid") {
        return static_cast<std::uint8_t>(ShapeRole::solid);
    }
    if (role == "sensor") {
        return static_cast<std::uint8_t>(ShapeRole::sensor);
    }
    if (role == "attractor") {
        return static_cast<std::uint8_t>(ShapeRole::attractor);
    }
    reader.fail("a shape's role is solid, sensor or attractor, not \"" + role + "\"");
}

// Keeps every image inside the source folder. A ".." part, an absolute path or an empty path is
// rejected, so "art/flask.svg" gives folder/"art/flask.svg" while "../flask.svg" fails.
std::filesystem::path imagePath(const ElementReader& reader, const std::filesystem::path& folder) {
    const std::filesystem::path relative = reader.requireText("src");
    for (const auto& part : relative) {
        if (part == "..") {
            reader.fail("an image lies in the source's folder or below it");
        }
    }
    if (relative.is_absolute() || relative.empty()) {
        reader.fail("an image path is relative to the source's folder");
    }
    return folder / relative;
}

// readLayer calls this only for box, circle, output and polygon tags, so the last branch handles
// polygons. Each reader is given the attributes its element allows. An output becomes a circle
// with radius 0, which is how the file reader reads an output point back.
ObjectShape readShape(const SourceDocument& source, const TiXmlElement& element) {
    ObjectShape shape;
    const std::string& tag = element.ValueStr();
    if (tag == "box") {
        const ElementReader reader(source, element, {"left", "top", "width", "height", "role"});
        shape.kind = ShapeKind::box;
        shape.role = readRole(reader);
        shape.values = {pixel(reader, "left"), pixel(reader, "top"), pixel(reader, "width"),
                        pixel(reader, "height")};
    } else if (tag == "circle") {
        const ElementReader reader(source, element, {"x", "y", "radius", "role"});
        shape.kind = ShapeKind::circle;
        shape.role = readRole(reader);
        shape.values = {pixel(reader, "x"), pixel(reader, "y"), pixel(reader, "radius"), 0};
    } else if (tag == "output") {
        const ElementReader reader(source, element, {"x", "y"});
        shape.kind = ShapeKind::circle;
        shape.role = static_cast<std::uint8_t>(ShapeRole::output);
        shape.values = {pixel(reader, "x"), pixel(reader, "y"), 0, 0};
    } else {
        const ElementReader reader(source, element, {"role"});
        shape.kind = ShapeKind::polygon;
        shape.role = readRole(reader);
        // Only the element name and the int16 range of each point are checked here; point counts
        // and geometry are left to the object-wide check.
        for (const TiXmlElement& point : ChildElements(element)) {
            if (point.ValueStr() != "point") {
                source.fail(point, "a polygon holds only <point> elements");
            }
            const ElementReader at(source, point, {"x", "y"});
            shape.points.push_back({pixel(at, "x"), pixel(at, "y")});
        }
        // Counter-clockwise on screen in the source; the file holds the reverse.
        std::reverse(shape.points.begin(), shape.points.end());
    }
    return shape;
}

// A frame is shown unless hidden="1". Place attributes default to 0, and the angle is given in
// degrees and stored in radians. A hidden frame keeps x, y and angle at 0, so any place written
// with it would be lost, and that is treated as an error.
ObjectFrame readFrame(const ElementReader& reader) {
    ObjectFrame frame;
    frame.present = reader.integer("hidden", 0, 1, 0) == 0;
    if (frame.present) {
        frame.x =
            static_cast<std::int32_t>(reader.integer("x", -coordinateLimit, coordinateLimit, 0));
        frame.y =
            static_cast<std::int32_t>(reader.integer("y", -coordinateLimit, coordinateLimit, 0));
        frame.angle = radiansFromDegrees(reader.number("angle", 0.0));
    } else if (reader.has("x") || reader.has("y") || reader.has("angle")) {
        reader.fail("a hidden frame has no place");
    }
    return frame;
}

// The image is looked up by name among the images already read. Because compileObjectSource reads
// children in order, a layer cannot name an image declared after it. Width and height default to
// the size of the decoded PNG.
void readLayer(const SourceDocument& source, const TiXmlElement& element,
               const std::map<std::string, std::size_t>& imagesByName, const ObjectFile& object,
               ObjectLayer& layer, SourceMap& map) {
    const ElementReader reader(source, element, {"name", "image", "width", "height"});
    layer.name = reader.text("name").value_or("");
    ImageSize size;
    if (const auto image = reader.text("image")) {
        const auto found = imagesByName.find(*image);
        if (found == imagesByName.end()) {
            reader.fail("no image is named \"" + *image + "\"");
        }
        layer.image = static_cast<std::uint16_t>(found->second);
        // An empty slot leaves the size at 0x0.
        if (const auto& png = object.images[found->second]) {
            std::string reason;
            // The decode reason is dropped here; a PNG that does not decode just gives a default
            // size of 0x0.
            size = pngSize(*png, reason).value_or(ImageSize{});
        }
    }
    layer.width = static_cast<std::int16_t>(reader.integer("width", 0, pixelLimit, size.width));
    layer.height = static_cast<std::int16_t>(reader.integer("height", 0, pixelLimit, size.height));
    // This check runs even when width and height were given explicitly, so an image over 32767
    // pixels a side is refused whatever the attributes say.
    if (size.width > pixelLimit || size.height > pixelLimit) {
        reader.fail("the image is larger than 32767 pixels a side");
    }

    // Both entries are added before the children are read, so layers without shapes or frames
    // still keep map.shapes and map.frames aligned with map.layers.
    auto& shapeElements = map.shapes.emplace_back();
    auto& frameElements = map.frames.emplace_back();
    for (const TiXmlElement& child : ChildElements(element)) {
        const std::string& tag = child.ValueStr();
        if (tag == "frame") {
            layer.frames.push_back(
                readFrame(ElementReader(source, child, {"x", "y", "angle", "hidden"})));
            frameElements.push_back(&child);
        } else if (tag == "box" || tag == "circle" || tag == "output" || tag == "polygon") {
            layer.shapes.push_back(readShape(source, child));
            shapeElements.push_back(&child);
        } else {
            source.fail(child, "unknown element <" + tag +
                                   "> in a layer (box, circle, polygon, output, frame)");
        }
    }
}

}  // namespace

std::string imageFileName(std::size_t slot) {
    return "image" + std::to_string(slot) + ".png";
}

// The version defaults to the highest one the game takes (0x11). Each <image> takes the next slot.
// An image's name must be unique; empty="1" makes a slot without bytes, and any other image goes
// through loadImage, whose runtime_error becomes a source error at that element.
CompiledObject compileObjectSource(const SourceDocument& source,
                                   const std::filesystem::path& folder, const std::string& dataPath,
                                   const ImageLoader& loadImage) {
    const TiXmlElement& root = source.root("object");
    CompiledObject result;
    ObjectFile& object = result.object;
    object.version =
        static_cast<std::uint8_t>(ElementReader(source, root, {"version"})
                                      .integer("version", 0, maxObjectVersion, maxObjectVersion));
    SourceMap map;
    std::map<std::string, std::size_t> imagesByName;

    for (const TiXmlElement& element : ChildElements(root)) {
        const std::string& tag = element.ValueStr();
        if (tag == "image") {
            const ElementReader reader(source, element, {"name", "src", "empty"});
            const std::string name = reader.requireText("name");
            // The name is registered with the index the slot is about to take, that is, the
            // current size of images.
            if (!imagesByName.emplace(name, object.images.size()).second) {
                reader.fail("a second image named \"" + name + "\"");
            }
            if (reader.integer("empty", 0, 1, 0) == 1) {
                if (reader.has("src")) {
                    reader.fail("an empty image slot has no \"src\"");
                }
                object.images.emplace_back();
            } else {
                const std::filesystem::path path = imagePath(reader, folder);
                try {
                    object.images.emplace_back(loadImage(path));
                } catch (const std::runtime_error& error) {
                    reader.fail(path.string() + ": " + error.what());
                }
                // Only images that loaded successfully are listed as build inputs.
                result.inputs.push_back(path);
            }
            map.images.push_back(&element);
        } else if (tag == "layer") {
            // The layer is added to the object first so readLayer fills it in place. readLayer
            // pushes the shape and frame lists itself, so the layer element is pushed afterwards.
            readLayer(source, element, imagesByName, object, object.layers.emplace_back(), map);
            map.layers.push_back(&element);
        } else {
            source.fail(element, "unknown element <" + tag + "> (image, layer)");
        }
    }

    // Starting at 1 gives an object with no frames at all a single frame. With layers of 3, 0 and
    // 3 frames, the middle layer gets 3 default frames (present, at 0,0, angle 0). Layers that
    // already have frames are not padded, so unequal counts stay as written.
    std::size_t frameCount = 1;
    for (const ObjectLayer& layer : object.layers) {
        frameCount = std::max(frameCount, layer.frames.size());
    }
    for (ObjectLayer& layer : object.layers) {
        if (layer.frames.empty()) {
            layer.frames.resize(frameCount);
        }
    }

    // The error is placed at the most specific element known: the image, or else the layer
    // narrowed to its shape or frame. A frame index on a padded layer has no element, so the layer
    // itself is used. With neither index set, the error falls back to the root.
    if (const auto problem = findObjectProblem(object, dataPath)) {
        const TiXmlElement* at = &root;
        if (problem->image >= 0) {
            at = map.images[static_cast<std::size_t>(problem->image)];
        } else if (problem->layer >= 0) {
            const auto layer = static_cast<std::size_t>(problem->layer);
            at = map.layers[layer];
            if (problem->shape >= 0) {
                at = map.shapes[layer][static_cast<std::size_t>(problem->shape)];
            } else if (problem->frame >= 0 && !map.frames[layer].empty()) {
                at = map.frames[layer][static_cast<std::size_t>(problem->frame)];
            }
        }
        source.fail(*at, problem->reason);
    }
    return result;
}

// Writes only what differs from the defaults compileObjectSource applies: the version when it is
// below the maximum, a layer's image when it has one, and a shape's role unless it is solid. Width
// and height are always written, so recompiling does not depend on the size of the decoded image.
std::string objectSourceText(const ObjectFile& object) {
    XmlText out;
    // The game reads every version alike; an older one is kept so the file compiles back.
    XmlText::Attributes header;
    if (object.version != maxObjectVersion) {
        header.emplace_back("version", std::to_string(object.version));
    }
    out.open("object", header);
    for (std::size_t slot = 0; slot < object.images.size(); ++slot) {
        // Images are named "image<slot>", and layers refer to them by that name, so slot numbers
        // survive a round trip.
        const std::string name = "image" + std::to_string(slot);
        if (object.images[slot]) {
            out.leaf("image", {{"name", name}, {"src", imageFileName(slot)}});
        } else {
            out.leaf("image", {{"name", name}, {"empty", "1"}});
        }
    }
    for (const ObjectLayer& layer : object.layers) {
        XmlText::Attributes attributes = {{"name", layer.name}};
        if (layer.image != noImage) {
            attributes.emplace_back("image", "image" + std::to_string(layer.image));
        }
        attributes.emplace_back("width", std::to_string(layer.width));
        attributes.emplace_back("height", std::to_string(layer.height));
        out.open("layer", attributes);
        for (const ObjectShape& shape : layer.shapes) {
            XmlText::Attributes role;
            // The role written is the one roleOf gives from the flag byte, not the raw byte.
            // Anything other than sensor or attractor is written as solid, the default.
            if (roleOf(shape) == ShapeRole::sensor) {
                role = {{"role", "sensor"}};
            } else if (roleOf(shape) == ShapeRole::attractor) {
                role = {{"role", "attractor"}};
            }
            auto withRole = [&role](XmlText::Attributes attributes) {
                attributes.insert(attributes.end(), role.begin(), role.end());
                return attributes;
            };
            const auto& v = shape.values;
            switch (shape.kind) {
                case ShapeKind::box:
                    out.leaf("box", withRole({{"left", std::to_string(v[0])},
                                              {"top", std::to_string(v[1])},
                                              {"width", std::to_string(v[2])},
                                              {"height", std::to_string(v[3])}}));
                    break;
                case ShapeKind::circle:
                    // Output points go out as <output>, which drops the radius that the file
                    // reader already set to 0.
                    if (roleOf(shape) == ShapeRole::output) {
                        out.leaf("output",
                                 {{"x", std::to_string(v[0])}, {"y", std::to_string(v[1])}});
                    } else {
                        out.leaf("circle", withRole({{"x", std::to_string(v[0])},
                                                     {"y", std::to_string(v[1])},
                                                     {"radius", std::to_string(v[2])}}));
                    }
                    break;
                case ShapeKind::polygon:
                    out.open("polygon", role);
                    // Written last to first, which turns the file's clockwise order back into the
                    // source's counter-clockwise order. readShape reverses it again on compile.
                    for (auto point = shape.points.rbegin(); point != shape.points.rend();
                         ++point) {
                        out.leaf("point", {{"x", std::to_string(point->x)},
                                           {"y", std::to_string(point->y)}});
                    }
                    out.close("polygon");
                    break;
            }
        }
        for (const ObjectFrame& frame : layer.frames) {
            if (!frame.present) {
                out.leaf("frame", {{"hidden", "1"}});
                continue;
            }
            XmlText::Attributes attributes = {{"x", std::to_string(frame.x)},
                                              {"y", std::to_string(frame.y)}};
            // The angle is left out when hasAngle says so, in which case it reads back as 0.
            if (hasAngle(frame.angle)) {
                attributes.emplace_back("angle", degreesText(frame.angle));
            }
            out.leaf("frame", attributes);
        }
        out.close("layer");
    }
    out.close("object");
    return out.text();
}

}  // namespace quillmere::data
