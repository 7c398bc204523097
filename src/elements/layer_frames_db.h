#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "elements/catalog/level_layers.h"
#include "elements/layer_frame.h"

// The frames of every loaded layer under the layer's key; layers and their copies show them
// from here. Filled while a level is built and emptied when it is left; no lock. A row's
// frames stay where they are until the table is emptied.
namespace layer_frames_db {

inline constexpr std::size_t capacity = level_layers::capacity;

// Stops when the key has frames already, when the table is full and on no frames.
void add(std::uint32_t key, LayerFrames frames);
// Empty when the key has no frames.
std::span<const LayerFrame> find(std::uint32_t key);
std::size_t size();
void clear();

}  // namespace layer_frames_db
