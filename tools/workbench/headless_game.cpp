/*
 * Sets up the game's services without its engine thread: the constructor checks the data folder,
 * opens a hidden GLFW window whose OpenGL context is current with GLEW loaded, and then makes the
 * resource manager, sound, fonts, engine object, renderer and style archive. takeDown destroys
 * those singletons roughly in reverse, and closeWindow goes last, so the destructor and a failed
 * constructor undo the same steps. The window's size is also written into the platform's display
 * globals, which closeWindow clears again.
 */
#include "workbench/headless_game.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "audio/audio_system.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/idle_services.h"
#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "graphics/renderer.h"
#include "graphics/texture_manager.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/file_system.h"
#include "platform/linux/glfw_start.h"
#include "platform/linux/opengl_view.h"
#include "ui/button.h"
#include "ui/text_manager.h"
#include "ui/ui_style_archive.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {

HeadlessGame::HeadlessGame(const std::string& dataFolder, int width, int height)
    : width_(width), height_(height) {
    // The folder is checked before any window opens, so a bad folder throws with nothing made yet.
    if (const auto problem = vantrel::platform::dataFolderProblem(dataFolder)) {
        throw WorkbenchError("data folder " + dataFolder + " " + *problem);
    }
    // openWindow sits outside the try below and cleans up after itself when it fails; once it
    // succeeds, takeDown's closeWindow also releases the window.
    openWindow();
    // A data folder the game cannot start from (no style list, say) takes down what was made, so
    // that no instance outlives the resources it reads.
    try {
        resources_ = std::make_shared<vantrel::engine::ResourceManager>(dataFolder);
        resources_->setLanguageFolder("en");
        vantrel::audio::AudioSystem::createInstance(resources_);
        vantrel::graphics::Font::initFreeType();
        vantrel::graphics::FontManager::setResourceManager(resources_.get());
        // The engine object exists for the widgets that ask it for resources; its thread never
        // runs.
        vantrel::engine::Engine::create(std::make_unique<vantrel::engine::IdleServices>(),
                                        resources_);
        // Called only so that the renderer is made now, while this context is current; closeWindow
        // destroys it.
        vantrel::graphics::Renderer::instance();
        // The design size is fixed here, whatever width_ and height_ the window has.
        vantrel::ui::UIStyleArchive::instance().setDesignSize(1024.0f, 768.0f);
    } catch (...) {
        // The exception is rethrown unchanged after the partial setup is undone.
        takeDown();
        throw;
    }
}

HeadlessGame::~HeadlessGame() {
    takeDown();
}

void HeadlessGame::takeDown() {
    // The buttons' sounds are released before the audio system is destroyed further down.
    vantrel::ui::Button::clickSound.reset();
    vantrel::ui::Button::hoverSound.reset();
    vantrel::ui::UIStyleArchive::destroyInstance();
    vantrel::ui::TextManager::destroyInstance();
    vantrel::engine::Engine::destroyInstance();
    vantrel::graphics::FontManager::destroyInstance();
    // Cleared after the font manager goes, so it holds no pointer into resources_ once that is
    // reset below.
    vantrel::graphics::FontManager::setResourceManager(nullptr);
    vantrel::audio::AudioSystem::destroyInstance();
    resources_.reset();
    closeWindow();
}

void HeadlessGame::openWindow() {
    if (!vantrel::platform::initGlfwWithRetry()) {
        throw WorkbenchError("no X display: run under xvfb-run");
    }
    glfwDefaultWindowHints();
    // Default hints first, so no earlier hint carries over; then the window is made hidden.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width_, height_, "Quillmere workbench", nullptr, nullptr);
    if (window_ == nullptr) {
        // The constructor's try has not been entered yet, so this failure path must end GLFW
        // itself.
        glfwTerminate();
        throw WorkbenchError("no OpenGL window of " + std::to_string(width_) + "x" +
                             std::to_string(height_));
    }
    glfwMakeContextCurrent(window_);
    // glewInit needs the context made current on the line before.
    if (glewInit() != GLEW_OK) {
        glfwDestroyWindow(window_);
        glfwTerminate();
        throw WorkbenchError("OpenGL extensions could not be loaded");
    }
    glViewport(0, 0, width_, height_);
    vantrel::platform::OpenGLView::instance().attach(window_, nullptr);
    // The game's code reads the screen size from these globals, so they take the window's size;
    // closeWindow resets them.
    vantrel::platform::currentDisplayMode.width = static_cast<float>(width_);
    vantrel::platform::currentDisplayMode.height = static_cast<float>(height_);
    vantrel::platform::windowSize = {static_cast<float>(width_), static_cast<float>(height_)};
}

void HeadlessGame::closeWindow() {
    // The texture manager and renderer go while the context still exists, before the window is
    // destroyed.
    vantrel::graphics::TextureManager::destroyInstance();
    vantrel::graphics::Renderer::destroyInstance();
    vantrel::platform::OpenGLView::instance().detach();
    vantrel::platform::currentDisplayMode = {};
    vantrel::platform::windowSize = {};
    glfwDestroyWindow(window_);
    glfwTerminate();
}

}  // namespace quillmere::workbench
