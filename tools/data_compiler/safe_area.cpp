/*
 * Classifies interface widgets against the design area and the rows some screens cut off, and
 * clips content to a scrolling window.
 */
#include "data_compiler/safe_area.h"

#include <algorithm>

namespace quillmere::data {

bool isBackground(const WidgetBox& box) {
    if (box.kind != "image" && box.kind != "stretchedimage") {
        return false;
    }
    // With the constants, marginX = (2560 - 1024) / 2 = 768 and marginY = (1440 - 768) / 2 = 336.
    // For example, a box at x = -800 reaches the largest screen's left edge.
    const float marginX = (largestScreenWidth - designWidth) / 2.0f;
    const float marginY = (largestScreenHeight - designHeight) / 2.0f;
    const bool band =
        box.width >= designWidth / 2.0f && (box.x <= 0.0f || box.x + box.width >= designWidth);
    const bool reachesLargestScreenEdge =
        box.x <= -marginX || box.x + box.width >= designWidth + marginX || box.y <= -marginY ||
        box.y + box.height >= designHeight + marginY;
    return band || reachesLargestScreenEdge;
}

bool isShownOnEveryScreen(const WidgetBox& box) {
    // A box counts as safe when it lies between rows 24 and 744, or when it is a background.
    return isBackground(box) || (box.y >= cutRows && box.y + box.height <= designHeight - cutRows);
}

// Only the top-left corner is tested. With a window at x 100, width 200, content at x 250, width
// 100 is clipped to width 50, while content starting outside the window is returned unchanged.
WidgetBox seenThrough(const WidgetBox& content, const WidgetBox& window) {
    const bool inside = content.x >= window.x && content.x < window.x + window.width &&
                        content.y >= window.y && content.y < window.y + window.height;
    if (!inside) {
        return content;
    }
    WidgetBox seen = content;
    seen.width = std::min(content.width, window.x + window.width - content.x);
    seen.height = std::min(content.height, window.y + window.height - content.y);
    return seen;
}

}  // namespace quillmere::data
