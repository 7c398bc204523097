#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "elements/layer_frame.h"
#include "elements/physics_db.h"
#include "engine/scene_graph/point.h"

// The object files (".albo") under "alembics/", "obstacles/" and "targets/": big-endian, the
// magic "ALB" and a version byte, the images (PNG), the layers with their shapes, and a frame
// per layer and frame step. Coordinates are pixels from the centre of the layer's image, y
// downwards, 320 to the metre; angles are radians.

// A file that the game refuses, and why.
class ObjectFileError : public std::runtime_error {
  public:
    ObjectFileError(std::string_view path, std::string reason);

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

// The longest path and layer name the game keeps.
inline constexpr std::size_t maxObjectPathLength = 63;
inline constexpr std::size_t maxLayerNameLength = 99;
// The image id of a layer without an image.
inline constexpr std::uint16_t noImage = 0xCAFE;

// What a shape's fixture user data says before an apparatus puts its own record there: an
// attractor sensor; an input sensor has none.
inline void* const attractorSensorMark = reinterpret_cast<void*>(1);

// One layer, in world units: metres, y up, degrees.
struct ObjectFileLayer {
    // A name holding "xml" makes an animated layer.
    bool isAnimated() const { return name.find("xml") != std::string::npos; }

    std::string name;
    std::int16_t width = 0;
    std::int16_t height = 0;
    // The slot of the image table, none for noImage.
    std::optional<std::size_t> image;
    // The shapes that make fixtures, in file order.
    FixtureParameters fixtures;
    // The circles flagged as output points, in file order.
    std::vector<vantrel::engine::Point> outputs;
    LayerFrames frames;
};

struct ObjectFileContents {
    // The PNG bytes of each image slot, inside the file's bytes; none for an empty slot.
    std::vector<std::optional<std::span<const std::uint8_t>>> images;
    // By layer index.
    std::vector<ObjectFileLayer> layers;
};

// Reads a whole object file. Everything the game cannot take throws ObjectFileError naming the
// path and the reason: a bad magic or empty-image marker, a short file, indices outside their
// tables or given twice, names of 100 bytes or more, more than 8 output points in a layer,
// unknown shape kinds, polygons that are not convex or have fewer than 3 or more than 8 points,
// boxes and polygons on a layer of width or height 0, boxes and circles without area, no frames,
// angles that are no finite number of degrees.
ObjectFileContents readObjectFile(std::span<const std::uint8_t> bytes, std::string_view path);

// The key under which physics_db and layer_frames_db hold a layer: the name hash of
// "<path>-<layer name>-<index>".
std::uint32_t layerKey(std::string_view path, std::string_view layerName, std::size_t index);
