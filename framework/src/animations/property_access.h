#pragma once

#include <concepts>

#include "engine/camera.h"
#include "engine/node.h"
#include "engine/point.h"

namespace vantrel::animation {

// How a tween reads and writes the property that a tag names. Each specialisation gives the
// class that owns the property (`Owner`), its value (`Value`: a float, or a Point for
// positions), `read` for the start value and `write` for every step. A widget that can be
// animated specialises it for its own tags beside its class.
template <class Property>
struct PropertyAccess;

template <class Property>
using PropertyValue = typename PropertyAccess<Property>::Value;

template <class Property>
concept OneValueProperty = std::same_as < PropertyValue<Property>,
float > ;

template <class Property>
concept TwoValueProperty = std::same_as<PropertyValue<Property>, engine::Point>;

inline float interpolate(float start, float end, float eased) {
    return start + (end - start) * eased;
}

inline engine::Point interpolate(const engine::Point& start, const engine::Point& end,
                                 float eased) {
    return {interpolate(start.x, end.x, eased), interpolate(start.y, end.y, eased)};
}

// Written and flagged only when a coordinate changes (the node's setter compares exactly).
template <>
struct PropertyAccess<engine::Node::property_position_> {
    using Owner = engine::Node;
    using Value = engine::Point;
    static Value read(const Owner& node) { return node.getPosition(); }
    static void write(Owner& node, const Value& value) { node.setPosition(value.x, value.y); }
};

// Written every step; opacity leaves the transform alone.
template <>
struct PropertyAccess<engine::Node::property_opacity_> {
    using Owner = engine::Node;
    using Value = float;
    static Value read(const Owner& node) { return node.getOpacity(); }
    static void write(Owner& node, Value value) { node.setOpacity(value); }
};

// Degrees; written and flagged only when the angle changes.
template <>
struct PropertyAccess<engine::Node::property_angle_> {
    using Owner = engine::Node;
    using Value = float;
    static Value read(const Owner& node) { return node.getAngle(); }
    static void write(Owner& node, Value value) { node.setAngle(value); }
};

// Through the camera's setter every step, so the camera's bounds have the last word.
template <>
struct PropertyAccess<engine::Camera::property_position_> {
    using Owner = engine::Camera;
    using Value = engine::Point;
    static Value read(const Owner& camera) { return camera.getPosition(); }
    static void write(Owner& camera, const Value& value) { camera.setPosition(value.x, value.y); }
};

// Through the camera's setter every step, which clamps to the zoom limits.
template <>
struct PropertyAccess<engine::Camera::property_zoom_> {
    using Owner = engine::Camera;
    using Value = float;
    static Value read(const Owner& camera) { return camera.getZoom(); }
    static void write(Owner& camera, Value value) { camera.setZoom(value); }
};

}  // namespace vantrel::animation
