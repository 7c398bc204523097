#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vantrel::platform {

struct DisplayMode {
    float width = 0.0f;
    float height = 0.0f;
    std::uint16_t refreshRate = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint8_t valid = 0;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
};

// The resolutions the game offers; saves and the options page index them by place (0 to 8).
inline constexpr std::array<Size, 9> supportedDisplayModes{{{1024.0f, 768.0f},
                                                            {1280.0f, 720.0f},
                                                            {1280.0f, 1024.0f},
                                                            {1344.0f, 756.0f},
                                                            {1440.0f, 900.0f},
                                                            {1600.0f, 900.0f},
                                                            {1680.0f, 1050.0f},
                                                            {1920.0f, 1080.0f},
                                                            {2560.0f, 1440.0f}}};

// The place of exactly width x height in supportedDisplayModes, -1 when it is not there.
int supportedModeIndex(float width, float height);

// The supported mode that stands for a desktop of width x height: the desktop itself when it is
// supported, else one picked by aspect and width, whether or not the display offers it.
Size supportedModeFor(float width, float height);

// Every mode the primary display reports, of any refresh rate, in its own order.
class DisplayModeProvider {
  public:
    virtual ~DisplayModeProvider() = default;
    virtual std::span<const DisplayMode> modes() const = 0;
};

// The number of modes of any refresh rate: callers size their array by it.
std::uint32_t getDisplayModeCount(const DisplayModeProvider& provider);

// Writes the 60 Hz modes, in the provider's order, up to the array's capacity; returns how many.
std::size_t getDisplayModes(const DisplayModeProvider& provider, std::span<DisplayMode> out);

// Whether the display lists a mode of exactly that size, at any refresh rate.
bool offersSize(const DisplayModeProvider& provider, Size size);

// The mode to run at on a desktop of width x height: the desktop itself when it is a supported
// mode, else one picked by aspect and width, provided the display offers it at 60 Hz, else
// 1024 x 768. Only out's width and height are written.
void chooseDisplayMode(DisplayMode& out, float width, float height,
                       const DisplayModeProvider& provider);

// The primary display's modes, taken on the main thread when the window is made.
const DisplayModeProvider& systemDisplayModes();
std::uint32_t getDisplayModeCount();
std::size_t getDisplayModes(std::span<DisplayMode> out);

// The mode last set by setDisplayMode: its size is the logical screen, 0 x 0 until the first call.
// Written on the main thread while the engine thread waits for the change, read after it.
extern DisplayMode currentDisplayMode;

// The window's size in pixels; pointer positions are scaled by the logical size over it.
extern Size windowSize;

}  // namespace vantrel::platform
