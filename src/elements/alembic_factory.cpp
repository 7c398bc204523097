/*
 * Builds every apparatus from the type table: a prototype per object file, built once and then
 * copied. findOrLoad looks the type up, picks the class by the type's behaviour, loads and checks
 * the object file, then sets the rotatable flag and the sound, and caches the prototype under the
 * file's name. create clones that prototype and stamps the copy with the name it was asked for.
 * Icons sit in a cache of their own, keyed by type name, and clear empties both caches.
 */
#include "elements/alembic_factory.h"

#include <string>
#include <utility>

#include "audio/audio_system.h"
#include "elements/accept_color_pipe.h"
#include "elements/aerostat_base.h"
#include "elements/blower.h"
#include "elements/bonus.h"
#include "elements/catalog/apparatus_objects.h"
#include "elements/catalog/apparatus_types.h"
#include "elements/coil.h"
#include "elements/cube_generator.h"
#include "elements/eolipile.h"
#include "elements/fill_button.h"
#include "elements/object_button.h"
#include "elements/object_file.h"
#include "elements/object_image_request.h"
#include "elements/physics_db.h"
#include "elements/pipe.h"
#include "elements/plain_alembics.h"
#include "elements/solid_splitter_three_exit.h"
#include "elements/timer.h"
#include "engine/resources/resource_manager.h"
#include "graphics/texture_manager.h"

namespace {

using enum ApparatusBehaviour;

// A new prototype of class A with the type's delay and push.
template <class A>
std::unique_ptr<A> make(const ApparatusType& type) {
    // The type's delay and push reach only classes with an outputPolicy() member; any other class
    // is built as it is, and those two values are ignored.
    auto alembic = std::make_unique<A>();
    if constexpr (requires { alembic->outputPolicy(); }) {
        alembic->outputPolicy().delay = type.delay;
        alembic->outputPolicy().push = type.push;
    }
    return alembic;
}

// The type's colour becomes the template argument. Any value other than 1 to 5, 0 included, falls
// to ChargerAlembic<6>; for example, colour 9 builds ChargerAlembic<6>.
std::unique_ptr<Alembic> makeCharger(const ApparatusType& type) {
    switch (type.colour) {
        case 1:
            return make<ChargerAlembic<1>>(type);
        case 2:
            return make<ChargerAlembic<2>>(type);
        case 3:
            return make<ChargerAlembic<3>>(type);
        case 4:
            return make<ChargerAlembic<4>>(type);
        case 5:
            return make<ChargerAlembic<5>>(type);
        default:
            return make<ChargerAlembic<6>>(type);
    }
}

// An empty prototype of the type's class, with the type's values.
std::unique_ptr<Alembic> construct(const ApparatusType& type) {
    switch (type.behaviour) {
        case filter:
            return make<FilterAlembic>(type);
        case eolipile:
            return make<Eolipile>(type);
        case flask:
            return make<FlaskAlembic>(type);
        case blender:
            return make<BlenderAlembic>(type);
        case steamCondenser:
            return make<SteamCondenserAlembic>(type);
        case charger:
            return makeCharger(type);
        case steamEngine:
            return make<SteamEngineAlembic>(type);
        case pipes:
            return make<Pipe>(type);
        case crucible:
            return make<CrucibleAlembic>(type);
        case coil:
            return make<Coil>(type);
        case blower:
            return make<Blower>(type);
        case splitter:
            return make<SolidSplitterThreeExit>(type);
        // A timer also takes the type's colour, cast straight to a ParticleColor.
        case timer: {
            auto made = make<Timer>(type);
            made->setColour(static_cast<ParticleColor>(type.colour));
            return made;
        }
        case colourPlug:
            return make<AcceptColorPipe>(type);
        case button:
            // Built directly rather than through make, so it gets neither delay nor push.
            return std::make_unique<ObjectButton>();
        case cubeGenerator:
            return make<CubeGenerator>(type);
        case fillButton:
            return make<FillButton>(type);
        case gasGenerator:
            return make<AerostatBase>(type);
        case bonus: {
            auto made = make<Bonus>(type);
            made->setValue(type.value);
            return made;
        }
    }
    return nullptr;
}

// Ties the splitter's output point count in the parts table to the class's exit count at compile
// time, so changing one without the other stops the build.
static_assert(apparatus_objects::needsOf(splitter).outputPoints == SolidSplitterThreeExit::exits);

// Refuses an object that an apparatus of the type cannot be built from (apparatus_objects).
void checkObject(const Alembic& prototype, const ApparatusType& type, std::string_view path) {
    // Counts what the loaded layers offer. Output points come from every layer, while sensors come
    // only from layers that have a physics_db entry. A sensor with no user data counts as an
    // input, one marked attractorSensorMark counts as an attractor, and any other sensor counts as
    // neither. Two layers with 3 and 1 outputs, and sensors (null, null, mark) on one of them,
    // give 2 layers, 4 outputs, 2 inputs and 1 attractor.
    apparatus_objects::Parts parts{.layers = prototype.getLayerCount()};
    for (const auto& layer : prototype.getLayers()) {
        parts.outputPoints += layer->getNumberOfOutputs();
        const FixtureParameters* fixtures = physics_db::find(layer->getName());
        if (fixtures == nullptr) {
            continue;
        }
        for (const FixtureParameter& fixture : *fixtures) {
            if (!fixture.definition.isSensor) {
                continue;
            }
            if (fixture.definition.userData == nullptr) {
                ++parts.inputSensors;
            } else if (fixture.definition.userData == attractorSensorMark) {
                ++parts.attractors;
            }
        }
    }
    // fault answers a message when the parts do not fit the type; the error names the file.
    if (const auto fault = apparatus_objects::fault(type, parts)) {
        throw ObjectFileError(path, *fault);
    }
}

}  // namespace

AlembicFactory::AlembicFactory(const vantrel::engine::ResourceManager& resources,
                               vantrel::audio::AudioSystem& audio)
    : resources_(resources), audio_(audio) {}

AlembicFactory::~AlembicFactory() = default;

bool AlembicFactory::isPlaceable(std::string_view name) {
    return apparatus_types::isPlaceable(name);
}

// findOrLoad and getIcon both do nothing for names they do not know, and either one may throw.
void AlembicFactory::preload(std::string_view name) {
    findOrLoad(name);
    getIcon(name);
}

std::unique_ptr<Alembic> AlembicFactory::create(std::string_view name) {
    const Alembic* prototype = findOrLoad(name);
    if (prototype == nullptr) {
        return nullptr;
    }
    // The clone has the prototype's own class. Setting the requested name keeps two types that
    // share a prototype apart once their copies go back to the stock.
    std::unique_ptr<Alembic> copy = prototype->clone();
    copy->setStockType(name);
    return copy;
}

std::shared_ptr<vantrel::graphics::Texture> AlembicFactory::getIcon(std::string_view name) {
    // Only loaded icons are cached, so a name with no icon file goes through the table again on
    // every call.
    if (const auto kept = icons_.find(name); kept != icons_.end()) {
        return kept->second;
    }
    const std::string path = apparatus_types::iconFile(name);
    if (path.empty()) {
        return nullptr;
    }
    // An icon the player could not see or drag would leave the type unplaceable.
    std::shared_ptr<vantrel::graphics::Texture> icon =
        vantrel::graphics::TextureManager::instance().loadTexture(objectImageRequest, resources_,
                                                                  path);
    // If loadTexture throws, nothing is stored, and the next call tries again.
    icons_.emplace(name, icon);
    return icon;
}

void AlembicFactory::clear() {
    // Copies already handed out are owned elsewhere and stay alive.
    prototypes_.clear();
    icons_.clear();
}

// Types that share an object file ("solid_filter" and "filter") share its prototype: a file's
// layers enter the fixture and frame tables once.
const Alembic* AlembicFactory::findOrLoad(std::string_view name) {
    // Unknown names return before anything is built.
    const ApparatusType* type = apparatus_types::find(name);
    if (type == nullptr) {
        return nullptr;
    }
    if (const auto found = prototypes_.find(type->file); found != prototypes_.end()) {
        return found->second.get();
    }
    // The entry is stored only after loading, checking and the sound have all succeeded. A throw
    // in any of them leaves no prototype behind, and the next use loads the file again.
    std::unique_ptr<Alembic> prototype = construct(*type);
    const std::string path = apparatus_types::objectFile(name);
    prototype->loadFromFile(resources_, path);
    checkObject(*prototype, *type, path);
    prototype->setRotatable(type->rotatable);
    // The source loops when the type says so, at volume 1.0, and every copy then asks the audio
    // system for its own instance.
    if (!type->sound.empty()) {
        prototype->setSound(
            audio_.createSource(std::string(type->sound), type->soundLoops, 1.0f, {}), audio_);
    }
    return prototypes_.emplace(type->file, std::move(prototype)).first->second.get();
}
