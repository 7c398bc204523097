#pragma once

#include <map>
#include <memory>
#include <string>

#include "graphics/filter.h"

namespace vantrel::graphics {

// The process-wide map from a filter's name to its factory, filled once with "default",
// "brightness", "grayscale", "fullscreenbrightness" and "lighten"; its entries never change.
class FilterRegistry {
  public:
    using Factory = std::shared_ptr<Filter> (*)();

    static const FilterRegistry& instance();

    // Null for a name not registered; names are case-sensitive.
    Factory find(const std::string& name) const;

  private:
    FilterRegistry();

    std::map<std::string, Factory> factories_;
};

class FilterManager {
  public:
    // The filter registered under name; "default" for an unknown name.
    static std::shared_ptr<Filter> getFilter(const std::string& name);
};

}  // namespace vantrel::graphics
