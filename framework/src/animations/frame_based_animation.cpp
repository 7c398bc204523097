/*
 * Loads frame-animation files, each an XML list of clips whose child elements are frames cut from
 * a texture, into one library shared by a loading thread and the engine thread, and plays one clip
 * at a time. load parses a file once, counts its users and registers each clip under the hash of
 * its name; release uncounts it and, at zero, drops the file and the names its clips hold. A
 * FrameBasedAnimation looks its clip up by name when it starts, steps one frame per update once
 * the frame's time has passed, and draws the current frame's texture rectangle, mirrored, flipped
 * or scaled as set. The library's lock guards both maps; parsing and texture loading run outside
 * it.
 */
#include "animations/frame_based_animation.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/xml_data.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"
#include "graphics/gl_state_mirror.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "logging/assertion.h"
#include "logging/log.h"

namespace vantrel::animation {

namespace {

// A missing attribute reads as 0.
double numberAttribute(const TiXmlElement& element, const char* name) {
    double value = 0.0;
    element.QueryDoubleAttribute(name, &value);
    return value;
}

// Numbers beyond the float range become the largest float of their sign rather than an
// undefined conversion.
float toFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // NaN skips the clamp and converts as NaN; 1e40 becomes the largest float and -1e40 its
    // negative.
    return static_cast<float>(std::isnan(value) ? value : std::clamp(value, -largest, largest));
}

std::string textAttribute(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    // A clip without a texture attribute thus gets the folder alone as its texture path.
    return value != nullptr ? value : "";
}

// A texture by resource name, or empty (logged under the loader's resource name) when the file
// is nowhere or is no image the texture manager can load.
std::shared_ptr<graphics::Texture> loadTexture(const std::string& path, const char* resourceName,
                                               const graphics::TextureOptions& request,
                                               const engine::ResourceManager& resources) {
    // A missing resource and an unloadable image are logged apart; either leaves the frame or clip
    // without a texture, which drawFrame then skips.
    const std::shared_ptr<engine::Resource> resource = resources.getResource(path);
    if (!resource) {
        VANTREL_LOG(logERROR) << "Resource not found (name: " << resourceName << "): " << path;
        return nullptr;
    }
    // Only ResourceError is caught here; any other exception leaves this function.
    try {
        return graphics::TextureManager::instance().loadTexture(request, resource);
    } catch (const engine::ResourceError& error) {
        VANTREL_LOG(logERROR) << "Cannot load " << path << " (name: " << resourceName
                              << "): " << error.what();
        return nullptr;
    }
}

AnimationFrame loadFrame(const TiXmlElement& element, const FrameAnimationClip& clip, float scale,
                         const graphics::TextureOptions& request,
                         const engine::ResourceManager& resources) {
    AnimationFrame frame;
    // In the units of update's dt; a missing time gives 0, so the frame advances on the next
    // update.
    frame.time = numberAttribute(element, "time");
    // The frame's own texture is loaded by that exact name, not under the clip's folder; the flag
    // stays set when the load fails, so such a frame draws nothing rather than the clip's texture.
    if (const char* ownTexture = element.Attribute("texture")) {
        frame.hasOwnTexture = true;
        frame.ownTexture = loadTexture(ownTexture, "textureFrameResource", request, resources);
    }
    const double x1 = numberAttribute(element, "X1");
    const double x2 = numberAttribute(element, "X2");
    const double y2 = numberAttribute(element, "Y2");
    const double y1 = numberAttribute(element, "Y1");
    const double centerX = numberAttribute(element, "centerx");
    const double centerY = numberAttribute(element, "centery");

    const graphics::Texture* texture =
        frame.hasOwnTexture ? frame.ownTexture.get() : clip.texture.get();
    // The vertical source origin needs the height of the texture being cut; without a texture it
    // is 0.
    const double imageHeight = texture != nullptr ? texture->imageHeight : 0.0;
    // With X1=10, X2=42, Y1=100, Y2=68 on a 256-high image: sourceX 10, sourceY 156, source 32 by
    // 32. Source sizes keep their signs, so reversed corners give a reversed source.
    frame.sourceX = toFloat(x1);
    frame.sourceY = toFloat(imageHeight - y1);
    frame.sourceWidth = toFloat(x2 - x1);
    frame.sourceHeight = toFloat(y1 - y2);
    // Drawn sizes are absolute and scaled: at scale 2 the frame above is 64 by 64.
    const double width = std::fabs(x2 - x1);
    const double height = std::fabs(y1 - y2);
    frame.width = toFloat(width * scale);
    frame.height = toFloat(height * scale);
    // The horizontal anchor is measured from the smaller X: centerx 26 gives (26 - 10) * 2 = 32.
    frame.anchorX = toFloat((centerX - std::min(x1, x2)) * scale);
    // The vertical anchor is the distance from the Y2 edge to centery: with centery 76 it is 76 -
    // 68 = 8 for the corners above, and with Y1, Y2 swapped (68, 100) it is 32 - 8 = 24, giving 16
    // and 48 at scale 2.
    frame.anchorY = toFloat((y2 > y1 ? height - (centerY - y1) : centerY - y2) * scale);
    return frame;
}

FrameAnimationClip loadClip(const TiXmlElement& element, const std::string& folder, float scale,
                            const graphics::TextureOptions& request,
                            const engine::ResourceManager& resources) {
    FrameAnimationClip clip;
    clip.name = textAttribute(element, "name");
    clip.texturePath = folder + textAttribute(element, "texture");
    clip.texture = loadTexture(clip.texturePath, "textureResource", request, resources);
    // Every child element is read as a frame, whatever its tag.
    clip.frames.reserve(static_cast<std::size_t>(data::countChildElements(&element)));
    for (const TiXmlElement* frame = element.FirstChildElement(); frame != nullptr;
         frame = frame->NextSiblingElement()) {
        clip.frames.push_back(loadFrame(*frame, clip, scale, request, resources));
        // totalTime is the sum of the frame times, which isFinished compares elapsed against.
        clip.totalTime += clip.frames.back().time;
    }
    return clip;
}

}  // namespace

// Each byte is sign-extended before it is mixed in, so a byte of 0xE9 adds 4294967273; the 32-bit
// arithmetic wraps. Different names can share a hash and then share one library entry.
std::uint32_t hashClipName(std::string_view name) {
    std::uint32_t hash = 1315423911u;
    for (const char byte : name) {
        const auto value =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(byte)));
        hash ^= (hash << 5) + (hash >> 2) + value;
    }
    return hash;
}

FrameAnimationLibrary& FrameAnimationLibrary::instance() {
    // A function-local static is initialized once, even when several threads call first.
    static FrameAnimationLibrary library;
    return library;
}

std::shared_ptr<const FrameAnimationFile> FrameAnimationLibrary::countLoad(
    const std::string& path) {
    // Finding and counting happen under one lock, so the entry cannot be released between the two.
    std::lock_guard guard(lock_);
    const auto found = files_.find(path);
    if (found == files_.end()) {
        return nullptr;
    }
    ++found->second->referenceCount;
    return found->second;
}

std::shared_ptr<const FrameAnimationFile> FrameAnimationLibrary::load(
    const graphics::TextureOptions& request, float scale,
    const std::shared_ptr<engine::Resource>& resource, const engine::ResourceManager& resources) {
    VANTREL_ASSERT(resource != nullptr);
    // The resource name is the key: a later load with another scale or texture request gets the
    // entry first loaded.
    const std::string& path = resource->getName();
    if (auto loaded = countLoad(path)) {
        return loaded;
    }

    // Parsed without the lock, so that the engine thread goes on finding clips while the
    // loading thread reads a level's files.
    auto file = std::make_shared<FrameAnimationFile>();
    file->name = path;
    // A file that does not parse is logged by the reader and gives an entry without clips.
    TiXmlDocument document;
    if (data::loadXmlDocument(resource, document)) {
        // For "anims/hero.xml" the folder is "anims/"; a name without a slash gives an empty
        // folder, as npos + 1 wraps to 0.
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        const TiXmlElement* root = document.RootElement();
        file->clips.reserve(static_cast<std::size_t>(data::countChildElements(root)));
        for (const TiXmlElement* clip = root->FirstChildElement(); clip != nullptr;
             clip = clip->NextSiblingElement()) {
            file->clips.push_back(loadClip(*clip, folder, scale, request, resources));
        }
    }
    // Textures made on the loading thread's context are drawn by the engine thread's: they
    // must be complete before another thread can find them.
    if (!graphics::GLStateMirror::instance().isMainContextThread()) {
        glFinish();
    }

    std::lock_guard guard(lock_);
    // Another thread may have entered the same path meanwhile: the first entry is kept.
    const auto [entry, entered] = files_.emplace(path, std::move(file));
    // Every load, whether it found or entered the file, counts one user that a release must match.
    ++entry->second->referenceCount;
    // Names are registered only for a newly entered file; emplace keeps an earlier clip with the
    // same hash, so the first one loaded holds that name.
    if (entered) {
        const std::shared_ptr<FrameAnimationFile>& owner = entry->second;
        for (const FrameAnimationClip& clip : owner->clips) {
            // Each clip keeps its whole file alive.
            clips_.emplace(hashClipName(clip.name),
                           std::shared_ptr<const FrameAnimationClip>(owner, &clip));
        }
    }
    return entry->second;
}

void FrameAnimationLibrary::release(const FrameAnimationFile& file) {
    std::lock_guard guard(lock_);
    const auto found = files_.find(file.name);
    // Also rejects a file object that is not the entry under its name, such as a parse that lost
    // the race to enter.
    VANTREL_ASSERT(found != files_.end() && found->second.get() == &file);
    if (--found->second->referenceCount > 0) {
        return;
    }
    // Only the names this file's clips hold: a name another file's clip kept stays.
    for (const FrameAnimationClip& clip : file.clips) {
        const auto name = clips_.find(hashClipName(clip.name));
        if (name != clips_.end() && name->second.get() == &clip) {
            clips_.erase(name);
        }
    }
    // Clips already found stay alive through their own pointers after the entry goes.
    files_.erase(found);
}

void FrameAnimationLibrary::clear() {
    std::lock_guard guard(lock_);
    // Both maps empty whatever the counts; files live on only through pointers still held
    // elsewhere.
    clips_.clear();
    files_.clear();
}

std::shared_ptr<const FrameAnimationClip> FrameAnimationLibrary::findClip(
    std::string_view name) const {
    std::lock_guard guard(lock_);
    // Looked up by hash only, so any name with the same hash finds this clip.
    const auto found = clips_.find(hashClipName(name));
    return found != clips_.end() ? found->second : nullptr;
}

void FrameBasedAnimation::play(std::string_view name) {
    start(name, false, false);
}

void FrameBasedAnimation::playMirrored(std::string_view name) {
    start(name, false, true);
}

void FrameBasedAnimation::playReversed(std::string_view name) {
    start(name, true, false);
}

// Shared by the three play calls. On a missing or empty clip, reset clears clip, so update does
// nothing; mirrored and advance keep their old values.
void FrameBasedAnimation::start(std::string_view name, bool fromTheEnd, bool mirror) {
    elapsed = 0.0;
    clip = FrameAnimationLibrary::instance().findClip(name);
    // A clip without frames has nothing to show either.
    if (clip == nullptr || clip->frames.empty()) {
        reset();
        return;
    }
    // Reversed play starts on the last frame: with 5 frames, index 4.
    showFrame(fromTheEnd ? static_cast<std::uint32_t>(clip->frames.size() - 1) : 0);
    mirrored = mirror;
    advance = fromTheEnd ? &FrameBasedAnimation::previousFrame : &FrameBasedAnimation::nextFrame;
}

void FrameBasedAnimation::showFrame(std::uint32_t frameIndex) {
    index = frameIndex;
    // Points into the clip's frames, which stay alive as long as clip holds the clip.
    frame = &clip->frames[frameIndex];
    timeInFrame = 0.0;
}

// Steps at most one frame per call: reaching the frame's time moves on and zeroes timeInFrame,
// dropping the overshoot, so with 0.1 frames a dt of 0.25 advances a single frame. At the end of a
// non-looping clip, reset leaves clip null.
void FrameBasedAnimation::update(double dt) {
    if (clip == nullptr) {
        return;
    }
    elapsed += dt;
    timeInFrame += dt;
    if (timeInFrame < frame->time) {
        return;
    }
    if (!(this->*advance)()) {
        reset();
    }
}

bool FrameBasedAnimation::nextFrame() {
    // Looping restarts at frame 0 with the mirroring kept, and elapsed restarts with it.
    if (index + 1 < clip->frames.size()) {
        showFrame(index + 1);
        return true;
    }
    if (!looping) {
        return false;
    }
    // The clip is found again by its name, as a new play would.
    const std::string name = clip->name;
    if (mirrored) {
        playMirrored(name);
    } else {
        play(name);
    }
    return true;
}

bool FrameBasedAnimation::previousFrame() {
    if (index >= 1) {
        showFrame(index - 1);
        return true;
    }
    if (!looping) {
        return false;
    }
    // Reversed play never mirrors, as playReversed passes no mirroring, so restarting it reversed
    // is enough.
    const std::string name = clip->name;
    playReversed(name);
    return true;
}

bool FrameBasedAnimation::isFinished() const {
    // A missing clip counts as finished; a looping clip's elapsed restarts at each loop.
    return clip == nullptr || clip->totalTime <= elapsed;
}

bool FrameBasedAnimation::isFrameDone() const {
    return frame == nullptr || frame->time <= timeInFrame;
}

void FrameBasedAnimation::reset() {
    clip = nullptr;
    frame = nullptr;
    index = 0;
    elapsed = 0.0;
    timeInFrame = 0.0;
}

FrameSize FrameBasedAnimation::getFrameSize() const {
    // These sizes carry the load scale but not scaleX or scaleY.
    return frame != nullptr ? FrameSize{frame->width, frame->height} : FrameSize{};
}

void FrameBasedAnimation::drawFrame(float x, float y, std::uint32_t colour,
                                    const math::Matrix2x3& transform) const {
    if (clip == nullptr || frame == nullptr) {
        return;
    }
    const std::shared_ptr<graphics::Texture>& texture =
        frame->hasOwnTexture ? frame->ownTexture : clip->texture;
    if (!texture) {
        return;
    }
    math::Rect source{frame->sourceX, frame->sourceY, frame->sourceWidth, frame->sourceHeight};
    if (mirrored) {
        // Mirroring starts the source at its right edge with a negated width: x 10 and width 32
        // become x 42 and width -32.
        source = {source.x + source.width, source.y, -source.width, source.height};
    }
    math::Rect destination{x, y, frame->width, frame->height};
    if (flipped) {
        // Flipping moves the origin by the height plus the vertical anchor and negates the height.
        destination = {x, y + frame->height + frame->anchorY, frame->width, -frame->height};
    }
    // scaleX and scaleY multiply the sizes of both rectangles, signs kept: a 64-wide frame at
    // scaleX 0.5 draws 32 wide from a source half as wide.
    source.width *= scaleX;
    source.height *= scaleY;
    destination.width *= scaleX;
    destination.height *= scaleY;
    graphics::Renderer::instance().drawTexture(transform, colour, texture, source, destination);
}

}  // namespace vantrel::animation
