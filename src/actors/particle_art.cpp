/*
 * Loads the level's particle masks through the texture manager, all with one shared request, and
 * looks up the lighten filter by name. The five masks load in the order listed, and isLoaded
 * checks only liquidBody, the first of them.
 */
#include "actors/particle_art.h"

#include "engine/resources/resource_manager.h"
#include "graphics/filter_registry.h"
#include "graphics/texture_manager.h"

namespace {

// Alpha masks, sharing atlas pages.
const vantrel::graphics::TextureOptions kMaskRequest{5, 1, true, 512.0f, 512.0f};

}  // namespace

std::shared_ptr<vantrel::graphics::Texture> loadLevelMask(
    const vantrel::engine::ResourceManager& resources, const char* name) {
    return vantrel::graphics::TextureManager::instance().loadTexture(kMaskRequest, resources, name);
}

void ParticleArt::load(const vantrel::engine::ResourceManager& resources) {
    liquidBody = loadLevelMask(resources, "level_images/liquid_particle_body.raw");
    liquidGlow = loadLevelMask(resources, "level_images/liquid_particle_glow.raw");
    gas = loadLevelMask(resources, "level_images/gas_02_particle.raw");
    solid = loadLevelMask(resources, "level_images/solid_particle.raw");
    lightSpot = loadLevelMask(resources, "level_images/light_spot.raw");
    // The filter comes from the filter manager by name, not through the resource manager.
    lighten = vantrel::graphics::FilterManager::getFilter("lighten");
}
