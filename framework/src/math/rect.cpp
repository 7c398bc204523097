/*
 * Unites two rectangles from their lesser near edges and greater far edges: x 0 width 2 with x 5
 * width 1 gives x 0 width 6.
 */
#include "math/rect.h"

#include <algorithm>

namespace vantrel::math {

Rect Rect::unite(const Rect& a, const Rect& b) {
    Rect result;
    result.x = std::min(a.x, b.x);
    result.y = std::min(a.y, b.y);
    result.width = std::max(a.x + a.width, b.x + b.width) - result.x;
    result.height = std::max(a.y + a.height, b.y + b.height) - result.y;
    return result;
}

}  // namespace vantrel::math
