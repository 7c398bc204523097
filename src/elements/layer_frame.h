#pragma once

#include <vector>

#include "common/replacement_allocator.h"

// Where a layer's node sits inside its object in one frame, or that the layer is hidden then.
struct LayerFrame {
    float x = 0.0f;      // metres
    float y = 0.0f;      // metres, y up
    float angle = 0.0f;  // degrees
    bool present = false;
};

using LayerFrames = std::vector<LayerFrame, ReplacementAllocator<LayerFrame>>;
