/*
 * Implements the engine's service hooks on Linux, mostly by forwarding each call to a process-wide
 * singleton: the renderer, the OpenGL view, the texture and font managers, the input manager and
 * the audio system. The instance itself holds only the resource manager handed to fonts and audio,
 * the audio device name, and the user services. startUserServices must run before
 * updateUserServices, which dereferences the user services without a check.
 */
#include "platform/linux/application/system_services.h"

#include <utility>

#include "audio/audio_system.h"
#include "engine/runtime/class_invocation.h"
#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "input/input_manager.h"
#include "math/matrix_2x3.h"
#include "math/rect.h"
#include "platform/linux/clock.h"
#include "platform/linux/linux_user_services.h"
#include "platform/linux/mouse_cursor.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::engine {
namespace {

constexpr std::uint32_t kUntinted = 0xFFFFFFFF;

}  // namespace

SystemServices::SystemServices(std::shared_ptr<const ResourceManager> resources,
                               std::string audioDevice)
    : resources_(std::move(resources)), audioDevice_(std::move(audioDevice)) {}
SystemServices::~SystemServices() = default;

double SystemServices::now() {
    return platform::getTime();
}

void SystemServices::startRenderer() {
    graphics::Renderer::instance();
}

void SystemServices::startFonts() {
    graphics::Font::initFreeType();
    graphics::FontManager::setResourceManager(resources_.get());
}

// Without a sound device the audio system runs silent behind the same interface.
void SystemServices::startAudio() {
    audio::AudioSystem::createInstance(resources_, audioDevice_);
}

void SystemServices::startUserServices() {
    userServices_ = std::make_unique<platform::LinuxUserServices>();
}

void SystemServices::beginFrame() {
    platform::OpenGLView::instance().beginFrame();
}

void SystemServices::drawMouseCursor() {
    // The local copy of the shared pointer keeps the image alive through the draw even if the
    // cursor's own pointer is reset meanwhile.
    const std::shared_ptr<graphics::Texture> texture = platform::mouseCursor.texture;
    if (texture == nullptr) {
        return;
    }
    graphics::Renderer& renderer = graphics::Renderer::instance();
    platform::OpenGLView& view = platform::OpenGLView::instance();
    view.begin2D(renderer);
    const float width = texture->imageWidth;
    const float height = texture->imageHeight;
    // The source rectangle is the whole image and the destination has the same size at the
    // cursor's position, so a 32 x 32 image with the cursor at (100, 50) lands on {100, 50, 32,
    // 32}.
    renderer.drawTexture(math::Matrix2x3{}, kUntinted, texture, {0.0f, 0.0f, width, height},
                         {platform::mouseCursor.x, platform::mouseCursor.y, width, height});
    view.end2D(renderer);
}

void SystemServices::swapBuffers() {
    platform::OpenGLView::instance().swapBuffers();
}

void SystemServices::dumpTexturesIfRequested() {
    graphics::TextureManager::instance().dumpIfRequested();
}

void SystemServices::updateInput() {
    input::InputManager::instance().updateAll();
}

void SystemServices::updateUserServices() {
    // Null until startUserServices has run; calling this before it dereferences an empty pointer.
    userServices_->update();
}

void SystemServices::updateAudio() {
    audio::AudioSystem::instance().update();
}

void SystemServices::suspendAudio() {
    audio::AudioSystem::instance().suspend();
}

void SystemServices::resumeAudio() {
    audio::AudioSystem::instance().resume();
}

// The member function is only named here, not called: purgeUnused runs on the texture manager
// singleton when the returned invocation is run.
std::shared_ptr<Invocation> SystemServices::textureCachePurge() {
    return makeClassInvocation(&graphics::TextureManager::instance(),
                               &graphics::TextureManager::purgeUnused);
}

std::shared_ptr<Invocation> SystemServices::soundCachePurge() {
    return makeClassInvocation(&audio::AudioSystem::instance(), &audio::AudioSystem::purgeCache);
}

void SystemServices::stopAudio() {
    audio::AudioSystem::destroyInstance();
}

void SystemServices::stopTextures() {
    // Fonts and the cursor image hold the last textures; they go while the context is current.
    graphics::FontManager::destroyInstance();
    platform::mouseCursor.texture.reset();
    // With the fonts and the cursor image gone, their textures are no longer held, so this purge
    // can release them before the manager itself is destroyed.
    graphics::TextureManager::instance().purgeUnused();
    graphics::TextureManager::destroyInstance();
}

void SystemServices::stopRenderer() {
    graphics::Renderer::destroyInstance();
}

}  // namespace vantrel::engine
