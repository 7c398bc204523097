#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "math/matrix_2x3.h"

namespace vantrel::engine {
class Resource;
class ResourceManager;
}  // namespace vantrel::engine

namespace vantrel::graphics {
class Texture;
struct TextureOptions;
}  // namespace vantrel::graphics

namespace vantrel::animation {

// One picture of a flip-book clip: a rectangle of a texture shown for a time.
struct AnimationFrame {
    // In texture pixels, y upwards; the height is negative for frames given top to bottom.
    float sourceX = 0.0f;
    float sourceY = 0.0f;
    float sourceWidth = 0.0f;
    float sourceHeight = 0.0f;
    // The drawn size and the pivot measured from the drawn rectangle's lower left corner, both
    // at the load scale.
    float width = 0.0f;
    float height = 0.0f;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    double time = 0.0;
    bool hasOwnTexture = false;
    std::shared_ptr<graphics::Texture> ownTexture;
};

struct FrameAnimationClip {
    std::string texturePath;
    std::string name;
    std::vector<AnimationFrame> frames;
    // The sum of the frames' times.
    double totalTime = 0.0;
    // Empty when the clip's texture file was missing or is no loadable image.
    std::shared_ptr<graphics::Texture> texture;
};

// One loaded animation file and its clips, shared by every load of the same path.
struct FrameAnimationFile {
    // Loads not yet released; the file stays in the library while it is above 0.
    int referenceCount = 0;
    // The resource's whole path, under which the library keeps the file.
    std::string name;
    std::vector<FrameAnimationClip> clips;
};

// The drawn size of a frame.
struct FrameSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The hash under which clips are kept: the JS hash with seed 1315423911 of the bytes taken as
// signed values, letter case kept.
std::uint32_t hashClipName(std::string_view name);

// The process-wide library of loaded animation files, by path, and of their clips, by name.
// The loading thread fills it while a level is built and the engine thread looks clips up
// meanwhile, so every operation takes the library's lock.
//
// The library decides which files and clips can be found; what it hands out is shared: a file
// or clip taken from it lives on, unchanged, while someone holds it, even after `release` or
// `clear` took it out.
class FrameAnimationLibrary {
  public:
    static FrameAnimationLibrary& instance();

    // The entry of the animation file held by the resource, parsed on its first load and
    // counted on every further one. Each clip element names its texture relative to the file's
    // folder; each frame element gives its time and corners in image pixels, y downwards. The
    // texture request goes to every texture load; the scale multiplies the drawn sizes and
    // pivots. A texture file that is missing or is no loadable image is logged and leaves its clip
    // or frame without one.
    std::shared_ptr<const FrameAnimationFile> load(
        const graphics::TextureOptions& request, float scale,
        const std::shared_ptr<engine::Resource>& resource,
        const engine::ResourceManager& resources);
    // Drops one load; the last one takes the file and its clip names out. The file must be in
    // the library.
    void release(const FrameAnimationFile& file);
    // Takes every file and clip out whatever their counts. Players keep the clip they hold
    // until they play another.
    void clear();
    // Empty when no clip of that name is loaded.
    std::shared_ptr<const FrameAnimationClip> findClip(std::string_view name) const;

  private:
    // The entry of a path already loaded, counted once more, or empty.
    std::shared_ptr<const FrameAnimationFile> countLoad(const std::string& path);

    mutable std::mutex lock_;
    // When two clips share a name, the first loaded keeps it.
    std::map<std::uint32_t, std::shared_ptr<const FrameAnimationClip>> clips_;
    std::map<std::string, std::shared_ptr<FrameAnimationFile>, std::less<>> files_;
};

// Plays a clip of the library: advances through its frames by the frame delta, forwards or
// backwards, once or looping, and draws the current frame. The owner sets the flipped,
// looping and scale fields; the play operations set the rest.
class FrameBasedAnimation {
  public:
    // Unknown names leave the player stopped.
    void play(std::string_view name);
    void playMirrored(std::string_view name);
    void playReversed(std::string_view name);
    // At most one frame a call; the time left over beyond a frame's time is dropped. At the
    // end of a clip that does not loop the player stops.
    void update(double dt);
    bool isFinished() const;
    bool isFrameDone() const;
    // Stops: no clip, no frame, index and clocks 0.
    void reset();
    // (0, 0) without a frame.
    FrameSize getFrameSize() const;
    // Draws the current frame over (x, y, width, height) through the transform; nothing while
    // stopped or when the frame has no texture.
    void drawFrame(float x, float y, std::uint32_t colour, const math::Matrix2x3& transform) const;

    // The step to the next frame in the playing direction: false at the end of a clip that
    // does not loop.
    using Advance = bool (FrameBasedAnimation::*)();

    // A frame of the clip, which the player holds so that it cannot go while it plays.
    const AnimationFrame* frame = nullptr;
    std::shared_ptr<const FrameAnimationClip> clip;
    double elapsed = 0.0;
    double timeInFrame = 0.0;
    std::uint32_t index = 0;
    bool mirrored = false;
    bool flipped = false;
    bool looping = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Advance advance = &FrameBasedAnimation::nextFrame;

  private:
    bool nextFrame();
    bool previousFrame();
    void start(std::string_view name, bool fromTheEnd, bool mirror);
    void showFrame(std::uint32_t frameIndex);
};

}  // namespace vantrel::animation
