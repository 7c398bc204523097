#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "elements/catalog/shape_roles.h"

namespace quillmere::data {

// The binary object file (".albo") under "alembics/", "obstacles/" and "targets/",
// big-endian: images (PNG), layers with their physics shapes and output points, and a frame
// per layer and animation step. Coordinates are pixels of the layer's image, from its centre,
// y down; 320 of them make a metre.

enum class ShapeKind : std::uint8_t { box = 0, circle = 1, polygon = 2 };

// What a shape is for. An output point is a circle's centre and makes no fixture.
using ::ShapeRole;

struct ShapePoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct ObjectShape {
    ShapeKind kind = ShapeKind::box;
    // The flag byte; roleOf tells what the game makes of it. The reader keeps only that role, as
    // the role's own byte.
    std::uint8_t role = 0;
    // Box: left, top, width, height. Circle: x, y, radius, unused; an output point's radius, which
    // the game skips, is read as 0.
    std::array<std::int16_t, 4> values{};
    // Polygon: the points in file order, clockwise on screen (the game reverses them).
    std::vector<ShapePoint> points;
};

// What the game makes of the shape's flag byte (shape_roles::roleOf).
ShapeRole roleOf(const ObjectShape& shape);

struct ObjectFrame {
    bool present = true;
    std::int32_t x = 0;  // pixels, y down
    std::int32_t y = 0;
    float angle = 0.0f;  // radians, clockwise on screen
};

inline constexpr std::uint16_t noImage = 0xCAFE;

struct ObjectLayer {
    // A name holding "xml" makes the layer an animation: the clip file "animations/" + name.
    std::string name;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint16_t image = noImage;  // slot of the image table
    std::vector<ObjectShape> shapes;
    std::vector<ObjectFrame> frames;  // every layer has the same number
};

struct ObjectFile {
    std::uint8_t version = 0x11;
    // Slot i holds image i: PNG bytes, or none (an empty slot).
    std::vector<std::optional<std::vector<std::uint8_t>>> images;
    std::vector<ObjectLayer> layers;  // slot i is layer i
};

// "ALB" followed by the version byte; the game takes versions up to 0x11.
inline constexpr std::uint32_t objectMagicBase = 0x414C4200;
inline constexpr std::uint8_t maxObjectVersion = 0x11;
// The bytes an empty image slot holds.
inline constexpr std::array<std::uint8_t, 4> emptyImageMarker = {0x00, 0x0C, 0xAF, 0xFE};
// The game keeps an object file's path, and each layer's name and output points, in fixed
// storage.
inline constexpr std::size_t maxObjectPathLength = 63;
inline constexpr std::size_t maxLayerNameLength = 99;
inline constexpr std::size_t maxOutputPoints = 8;
inline constexpr std::size_t maxPolygonPoints = 8;

std::vector<std::uint8_t> writeObjectFile(const ObjectFile& object);
// Reads an object file as the game does, never past its end, keeping what the game makes of it;
// FormatError when it is cut short or holds something the game's loader stops on or cannot
// store.
ObjectFile readObjectFile(std::span<const std::uint8_t> bytes);

// The first rule of the game's loaders that an object breaks, with the image, layer, shape or
// frame at fault (-1 where none is).
struct ObjectProblem {
    int image = -1;
    int layer = -1;
    int shape = -1;
    int frame = -1;
    std::string reason;
};
// `path` is the path the game asks for the object by, such as "obstacles/source_01.albo"; a
// copy in a language's or the device's folder is loaded by the path of the file it stands for.
std::optional<ObjectProblem> findObjectProblem(const ObjectFile& object, const std::string& path);

// Obstacles and targets ("obstacles/...", "targets/...") give all their layers' fixtures to one
// body; apparatus make a body per layer.
bool sharesOneBody(const std::string& path);
// The name the game's object loader asks for an obstacle or target by: its path without ".albo".
std::string loaderName(const std::string& path);

// The key under which the game files a layer's fixtures and frames: the name hash of
// "<path>-<layer name>-<index>".
std::uint32_t layerKey(const std::string& path, const std::string& layerName, int index);

}  // namespace quillmere::data
