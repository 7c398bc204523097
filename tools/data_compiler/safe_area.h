#pragma once

#include <string>

namespace quillmere::data {

// The interface is designed on 1024 x 768 and centred on the screen. The widest supported
// screen shape, 1280 x 720, shows only the middle 720 rows of it, so the top and bottom 24 rows
// are cut off there; every shape shows the full width.
inline constexpr float designWidth = 1024.0f;
inline constexpr float designHeight = 768.0f;
inline constexpr float cutRows = 24.0f;
// The largest supported screen, 2560 x 1440, around the centred design.
inline constexpr float largestScreenWidth = 2560.0f;
inline constexpr float largestScreenHeight = 1440.0f;

// A widget of an interface file as placed in the design: its element name and its box.
struct WidgetBox {
    std::string kind;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A backdrop or band: an image at least half the design wide that runs to a side edge of the
// design, or one that runs on to an edge of the largest screen (an arch whose feet stand below
// every screen). Backgrounds may reach the rows some screens cut off.
bool isBackground(const WidgetBox& box);

// Whether the widget stays clear of the cut-off rows, or is a background that may reach them.
bool isShownOnEveryScreen(const WidgetBox& box);

// The part of `content` that shows through a scrolling window laid out as `window`, when the
// content's corner lies in the window; the content as it is otherwise.
WidgetBox seenThrough(const WidgetBox& content, const WidgetBox& window);

}  // namespace quillmere::data
