/*
 * Captures the game's window as a PNG, times each frame's step and drawing while a level plays,
 * and reduces those samples to a median and a worst. writeShot and timeFrames both draw through
 * drawFrame, which opens the view's frame before the run draws into it. Times are wall-clock
 * seconds from a steady clock, so they do not follow the level clock.
 */
#include "workbench/level_pictures.h"

#include <GL/glew.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/linux/opengl_view.h"
#include "workbench/headless_game.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A frame as the engine draws it, finished before it returns so that its cost is counted.
void drawFrame(LevelRun& run) {
    vantrel::platform::OpenGLView::instance().beginFrame();
    run.draw();
    glFinish();
}

}  // namespace

void writeShot(const HeadlessGame& game, LevelRun& run, const std::filesystem::path& png) {
    drawFrame(run);
    const int width = game.width();
    const int height = game.height();
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
    // Rows are read packed, width * 4 bytes each, so the buffer's size and the stride given to
    // libpng agree.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // Eight-bit RGBA, the same layout glReadPixels wrote, so libpng takes the buffer as it is.
    image.format = PNG_FORMAT_RGBA;
    // OpenGL's rows run bottom up: a negative stride writes them top first.
    const bool written = png_image_write_to_file(&image, png.c_str(), 0, pixels.data(),
                                                 -static_cast<png_int_32>(stride), nullptr) != 0;
    if (!written) {
        // On failure libpng leaves its reason in image.message.
        throw WorkbenchError(png.string() + " cannot be written: " + image.message);
    }
}

FrameTimes timeFrames(HeadlessGame& game, const LevelEntry& level,
                      const std::vector<Placement>& placements) {
    LevelRun run(game, level);
    // One frame before the placements, as playLevel runs it, so that the timed play starts from
    // the same state.
    run.frame();
    run.place(placements);
    const float limit = run.limitSeconds();
    FrameTimes times;
    // The limit is limitSeconds, twice the gold time, on the level clock, which advances a fixed
    // step per frame whatever the wall time.
    while (!run.won() && run.scene().getClock() < limit) {
        Clock::time_point start = Clock::now();
        run.frame();
        times.step.push_back(secondsSince(start));
        // The clock restarts between step and draw, so each sample holds only its own part of the
        // frame.
        start = Clock::now();
        drawFrame(run);
        times.draw.push_back(secondsSince(start));
    }
    return times;
}

TimeSpread spreadOf(std::vector<double> samples) {
    if (samples.empty()) {
        return {};
    }
    // The samples come by value, so sorting leaves the caller's vectors unchanged.
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    // For {3, 1, 2, 4}: sorted {1, 2, 3, 4}, middle 2, median (2 + 3) / 2 = 2.5, worst 4.
    const double median =
        samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
    return {median, samples.back()};
}

}  // namespace quillmere::workbench
