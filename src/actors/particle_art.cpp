#include "actors/particle_art.h"

#include "engine/resources/resource_manager.h"
#include "graphics/filter_registry.h"
#include "graphics/texture_manager.h"

namespace {

// Alpha masks, sharing atlas pages.
const vantrel::graphics::TextureOptions kMaskRequest{5, 1, true, 512.0f, 512.0f};

}  // namespace

void ParticleArt::load(const vantrel::engine::ResourceManager& resources) {
    auto loadMask = [&](const char* name) {
        return vantrel::graphics::TextureManager::instance().loadTexture(
            kMaskRequest, resources.getResource(name));
    };
    liquidBody = loadMask("level_images/liquid_particle_body.raw");
    liquidGlow = loadMask("level_images/liquid_particle_glow.raw");
    gas = loadMask("level_images/gas_02_particle.raw");
    solid = loadMask("level_images/solid_particle.raw");
    lightSpot = loadMask("level_images/light_spot.raw");
    lighten = vantrel::graphics::FilterManager::getFilter("lighten");
}
