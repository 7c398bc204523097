/*
 * Chooses the resolution the game runs at and lists the display's 60 Hz modes. A desktop that is
 * one of the nine supported sizes is used as is; otherwise fallbackFor maps it by aspect and
 * width, and chooseDisplayMode keeps that pick only when the provider lists it at 60 Hz. The
 * overloads without a provider read systemDisplayModes().
 */
#include "platform/linux/display_mode.h"

#include <algorithm>
#include <vector>

namespace vantrel::platform {

DisplayMode currentDisplayMode;
Size windowSize;

namespace {

constexpr std::uint16_t kRequiredRefreshRate = 60;
// The most modes the start-up choice looks at.
constexpr std::size_t kModeSearchCapacity = 1024;

// The mode a desktop that is not itself a supported mode maps to, by aspect and width.
Size fallbackFor(float width, float height) {
    const float aspect = width / height;
    // Exact float compare: 1600 / 1200 gives 1.3333334f and maps to 1280 x 1024, 3200 x 2400 maps
    // to 2560 x 1440, and a width of exactly 2560, as 2560 x 1920, maps to 1024 x 768.
    if (aspect == 1.3333334f) {
        if (width < 2560.0f) {
            return {1280.0f, 1024.0f};
        }
        if (width > 2560.0f) {
            return {2560.0f, 1440.0f};
        }
        return {1024.0f, 768.0f};
    }
    // Every other aspect goes by width alone: 1366 x 768 gives 1344 x 756, 2560 x 1080 gives 1920
    // x 1080, and a width of exactly 1920, as 1920 x 1200, gives 1280 x 720.
    if (width < 1600.0f) {
        return {1344.0f, 756.0f};
    }
    if (width < 1680.0f) {
        return {1600.0f, 900.0f};
    }
    if (width < 1920.0f) {
        return {1680.0f, 1050.0f};
    }
    if (width > 1920.0f) {
        return {1920.0f, 1080.0f};
    }
    return {1280.0f, 720.0f};
}

}  // namespace

int supportedModeIndex(float width, float height) {
    const auto found = std::ranges::find_if(supportedDisplayModes, [&](const Size& mode) {
        return mode.width == width && mode.height == height;
    });
    return found == supportedDisplayModes.end()
               ? -1
               : static_cast<int>(found - supportedDisplayModes.begin());
}

Size supportedModeFor(float width, float height) {
    return supportedModeIndex(width, height) != -1 ? Size{width, height}
                                                   : fallbackFor(width, height);
}

std::uint32_t getDisplayModeCount(const DisplayModeProvider& provider) {
    return static_cast<std::uint32_t>(provider.modes().size());
}

std::size_t getDisplayModes(const DisplayModeProvider& provider, std::span<DisplayMode> out) {
    std::size_t written = 0;
    for (const DisplayMode& mode : provider.modes()) {
        // Stops once out is full, so an empty span writes nothing and later 60 Hz modes are
        // dropped; valid is set only on the copies.
        if (written == out.size()) {
            break;
        }
        if (mode.refreshRate == kRequiredRefreshRate) {
            out[written] = mode;
            out[written].valid = 1;
            ++written;
        }
    }
    return written;
}

bool offersSize(const DisplayModeProvider& provider, Size size) {
    return std::ranges::any_of(provider.modes(), [&](const DisplayMode& mode) {
        return mode.width == size.width && mode.height == size.height;
    });
}

void chooseDisplayMode(DisplayMode& out, float width, float height,
                       const DisplayModeProvider& provider) {
    out.width = width;
    out.height = height;
    if (supportedModeIndex(width, height) != -1) {
        return;
    }
    const Size wanted = fallbackFor(width, height);
    // Only the first 1024 modes at 60 Hz are searched; the resize trims the vector to those
    // written.
    std::vector<DisplayMode> offered(kModeSearchCapacity);
    offered.resize(getDisplayModes(provider, offered));
    const bool isOffered = std::ranges::any_of(offered, [&](const DisplayMode& mode) {
        return mode.width == wanted.width && mode.height == wanted.height;
    });
    // The 1024 x 768 fallback is taken without asking the provider whether it offers it.
    out.width = isOffered ? wanted.width : 1024.0f;
    out.height = isOffered ? wanted.height : 768.0f;
}

std::uint32_t getDisplayModeCount() {
    return getDisplayModeCount(systemDisplayModes());
}

std::size_t getDisplayModes(std::span<DisplayMode> out) {
    return getDisplayModes(systemDisplayModes(), out);
}

}  // namespace vantrel::platform
