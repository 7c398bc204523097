#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "elements/layer_object.h"
#include "elements/object_file.h"

namespace vantrel::engine {
class ResourceManager;
}

// Makes the layers of a read object file: decodes its images into textures, enters each layer's
// fixtures into physics_db and frames into layer_frames_db under the layer's key, and shows
// frame 0. Throws ObjectFileError, with nothing entered in the tables, when an image does not
// decode, a key is taken already or the tables have no room. Takes the fixtures and frames out
// of the contents.
std::vector<std::unique_ptr<LayerObject>> buildLayers(
    ObjectFileContents& contents, std::string_view path,
    const vantrel::engine::ResourceManager& resources);
