#include "elements/layer_frames_db.h"

#include <utility>
#include <vector>

#include "logging/assertion.h"

namespace layer_frames_db {
namespace {

struct Row {
    std::uint32_t key;
    LayerFrames frames;
};

std::vector<Row, ReplacementAllocator<Row>>& rows() {
    static std::vector<Row, ReplacementAllocator<Row>> table;
    return table;
}

}  // namespace

void add(std::uint32_t key, LayerFrames frames) {
    const LayerFrame* tmp = find(key).data();
    VANTREL_ASSERT(tmp == NULL);
    VANTREL_ASSERT(size() < capacity);
    VANTREL_ASSERT(!frames.empty());
    rows().push_back({key, std::move(frames)});
}

std::span<const LayerFrame> find(std::uint32_t key) {
    for (const Row& row : rows()) {
        if (row.key == key) {
            return row.frames;
        }
    }
    return {};
}

std::size_t size() {
    return rows().size();
}

void clear() {
    rows().clear();
}

}  // namespace layer_frames_db
