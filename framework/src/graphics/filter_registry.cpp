#include "graphics/filter_registry.h"

#include "graphics/filters.h"

namespace vantrel::graphics {

// Built on first use; function-local static initialization runs only once.
const FilterRegistry& FilterRegistry::instance() {
    static const FilterRegistry registry;
    return registry;
}

FilterRegistry::FilterRegistry()
    : factories_{{"fullscreenbrightness", makeFullScreenBrightnessFilter},
                 {"brightness", makeBrightnessFilter},
                 {"grayscale", makeGrayscaleFilter},
                 {"default", makeSimpleFilter},
                 {"lighten", makeLightenFilter}} {}

FilterRegistry::Factory FilterRegistry::find(const std::string& name) const {
    const auto found = factories_.find(name);
    return found != factories_.end() ? found->second : nullptr;
}

std::shared_ptr<Filter> FilterManager::getFilter(const std::string& name) {
    const FilterRegistry& registry = FilterRegistry::instance();
    if (const FilterRegistry::Factory factory = registry.find(name)) {
        return factory();
    }
    // For an unknown name, "default" is looked up instead. Keys are matched exactly, so
    // "Grayscale" gets the simple filter.
    return registry.find("default")();
}

}  // namespace vantrel::graphics
