#pragma once

#include <concepts>

namespace vantrel::animation {

// A property tag, nested in the class that owns the property, tells the tweens how to reach
// it: `Owner` is that class, `Value` a float or a two-component value with x and y (a
// position), `read(const Owner&)` gives the start value and `write(Owner&, Value)` stores
// every step's value through the owner's own accessors.
template <class Property>
concept OneValueProperty = std::same_as<typename Property::Value, float>;

template <class Property>
concept TwoValueProperty = requires(typename Property::Value value) {
    { value.x } -> std::convertible_to<float>;
    { value.y } -> std::convertible_to<float>;
};

inline float interpolate(float start, float end, float eased) {
    return start + (end - start) * eased;
}

// Component by component.
template <class Value>
requires requires(Value value) {
    value.x + value.y;
}
Value interpolate(const Value& start, const Value& end, float eased) {
    return {interpolate(start.x, end.x, eased), interpolate(start.y, end.y, eased)};
}

}  // namespace vantrel::animation
