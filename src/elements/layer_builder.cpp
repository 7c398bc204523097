/*
 * Loads every image first, derives each layer's key and checks all keys and table room. Only then
 * does it create the layer objects and enter their fixtures and frames, so a failed check leaves
 * both tables unchanged. Each layer shows frame 0 once its frames are in the table.
 */
#include "elements/layer_builder.h"

#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "elements/animated_layer_object.h"
#include "elements/catalog/level_layers.h"
#include "elements/layer_frames_db.h"
#include "elements/object_image_request.h"
#include "elements/physics_db.h"
#include "elements/static_layer_object.h"
#include "engine/resources/resource_error.h"
#include "graphics/texture_manager.h"

using vantrel::graphics::Texture;

namespace {

std::vector<std::shared_ptr<Texture>> loadImages(const ObjectFileContents& contents,
                                                 std::string_view path) {
    // There is one slot per image id; an id with no image data keeps a null texture.
    std::vector<std::shared_ptr<Texture>> textures(contents.images.size());
    for (std::size_t id = 0; id < contents.images.size(); ++id) {
        const auto& png = contents.images[id];
        if (!png) {
            continue;
        }
        // The texture name joins the path and the id with an underscore, so image 2 of a file at
        // path p is named p_2.
        const std::string name = std::string(path) + "_" + std::to_string(id);
        try {
            textures[id] = vantrel::graphics::TextureManager::instance().loadTextureFromMemory(
                name, png->data(), png->size(), objectImageRequest);
        } catch (const vantrel::engine::ResourceError& error) {
            // A decoding failure is reported as a fault of the object file, naming the image id.
            throw ObjectFileError(path, "image " + std::to_string(id) + ": " + error.what());
        }
    }
    return textures;
}

// Every key is free in the tables, and the tables have room for all the rows.
void checkTables(const ObjectFileContents& contents, const std::vector<std::uint32_t>& keys,
                 std::string_view path) {
    std::set<std::uint32_t> fixtureKeys;
    std::set<std::uint32_t> frameKeys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string layer = "layer " + std::to_string(i) + "'s key";
        if (!contents.layers[i].fixtures.empty() &&
            (physics_db::find(keys[i]) != nullptr || !fixtureKeys.insert(keys[i]).second)) {
            throw ObjectFileError(path, layer + " has fixtures already (find(name) == NULL)");
        }
        // Every layer adds a frame row, so every key is checked here.
        if (!layer_frames_db::find(keys[i]).empty() || !frameKeys.insert(keys[i]).second) {
            throw ObjectFileError(path, layer + " has frames already (tmp == NULL)");
        }
    }
    // Every layer has frames; only those with fixtures have a row of fixtures as well.
    for (const auto& [loaded, added] : {std::pair(layer_frames_db::size(), frameKeys.size()),
                                        std::pair(physics_db::size(), fixtureKeys.size())}) {
        // roomFault is given how many rows each table holds and how many this file would add.
        if (const auto fault = level_layers::roomFault(loaded, added)) {
            throw ObjectFileError(path, *fault);
        }
    }
}

}  // namespace

std::vector<std::unique_ptr<LayerObject>> buildLayers(
    ObjectFileContents& contents, std::string_view path,
    const vantrel::engine::ResourceManager& resources) {
    const std::vector<std::shared_ptr<Texture>> textures = loadImages(contents, path);
    std::vector<std::uint32_t> keys;
    for (std::size_t i = 0; i < contents.layers.size(); ++i) {
        // Keys come from the path, the layer's name and its index.
        keys.push_back(layerKey(path, contents.layers[i].name, i));
    }
    checkTables(contents, keys, path);

    std::vector<std::unique_ptr<LayerObject>> layers;
    for (std::size_t i = 0; i < contents.layers.size(); ++i) {
        ObjectFileLayer& source = contents.layers[i];
        if (source.isAnimated()) {
            layers.push_back(std::make_unique<AnimatedLayerObject>(resources, source.name, keys[i],
                                                                   source.outputs));
        } else {
            // A static layer with no image index gets no texture.
            std::shared_ptr<Texture> image = source.image ? textures[*source.image] : nullptr;
            layers.push_back(std::make_unique<StaticLayerObject>(
                keys[i], source.outputs, source.width, source.height, std::move(image)));
        }
        if (!source.fixtures.empty()) {
            physics_db::add(keys[i], std::move(source.fixtures));
        }
        layer_frames_db::add(keys[i], std::move(source.frames));
        // applyFrames can find the frames and show frame 0 only after they are in the table.
        layers.back()->applyFrames();
    }
    return layers;
}
