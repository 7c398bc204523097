/*
 * Keeps frames in a table created on first use. find returns a view into a row's vector, whose
 * heap storage stays put as the table grows, until clear.
 */
#include "elements/layer_frames_db.h"

#include <utility>

#include "elements/keyed_table.h"
#include "logging/assertion.h"

namespace layer_frames_db {
namespace {

KeyedTable<LayerFrames, capacity>& table() {
    static KeyedTable<LayerFrames, capacity> rows;
    return rows;
}

}  // namespace

void add(std::uint32_t key, LayerFrames frames) {
    VANTREL_ASSERT(!frames.empty());
    table().add(key, std::move(frames));
}

std::span<const LayerFrame> find(std::uint32_t key) {
    const LayerFrames* frames = table().find(key);
    if (frames == nullptr) {
        return {};
    }
    return *frames;
}

std::size_t size() {
    return table().size();
}

void clear() {
    table().clear();
}

}  // namespace layer_frames_db
