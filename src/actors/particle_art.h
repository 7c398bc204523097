#pragma once

#include <memory>

namespace vantrel::engine {
class ResourceManager;
}  // namespace vantrel::engine

namespace vantrel::graphics {
class Filter;
class Texture;
}  // namespace vantrel::graphics

// An alpha-mask image of the level (particles, light spots, target indicators), on a shared
// atlas page. One found nowhere or that cannot be loaded throws vantrel::engine::ResourceError.
std::shared_ptr<vantrel::graphics::Texture> loadLevelMask(
    const vantrel::engine::ResourceManager& resources, const char* name);

// The images every source draws its particles with, which the level loads with its background;
// without them (in a level that is only stepped) sources draw nothing.
struct ParticleArt {
    std::shared_ptr<vantrel::graphics::Texture> liquidBody;
    std::shared_ptr<vantrel::graphics::Texture> liquidGlow;
    std::shared_ptr<vantrel::graphics::Texture> gas;
    std::shared_ptr<vantrel::graphics::Texture> solid;
    std::shared_ptr<vantrel::graphics::Texture> lightSpot;
    // Solid particles' light spots are added onto what lies beneath.
    std::shared_ptr<vantrel::graphics::Filter> lighten;

    bool isLoaded() const { return liquidBody != nullptr; }
    // An image found nowhere or that cannot be loaded throws vantrel::engine::ResourceError.
    void load(const vantrel::engine::ResourceManager& resources);
};
