/*
 * Implements FrontEndTest. SetUp builds a scratch write folder, a test window, the engine on
 * scripted services, audio and a SaveGame. TearDown destroys the process-wide objects and restores
 * the environment. play runs the engine with DrivenMachine, which passes each call to the game's
 * FSM. After each frame's requests it counts the frame and asks the test's stop function whether
 * to quit. The other helpers read state back (the save on disk, menu pages, the menu stack, queued
 * requests) or push pointer events for the next frame.
 */
#include "front_end_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "audio/audio_system.h"
#include "engine/runtime/engine.h"
#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "graphics/renderer.h"
#include "input/input_event_pool.h"
#include "input/input_event_queue.h"
#include "math/strings.h"
#include "platform/linux/mouse_cursor.h"
#include "platform/linux/native_file.h"
#include "states/game_fsm.h"
#include "ui/button.h"
#include "ui/current_language.h"
#include "ui/text_manager.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/tav_widgets_factory.h"

namespace tav::test {

namespace {

// Drives the game's machine for the engine and stops the engine when the test has seen enough.
class DrivenMachine final : public vantrel::engine::StateMachine {
  public:
    // frames refers to a counter owned by play, so play can return the count after the engine
    // stops.
    DrivenMachine(std::unique_ptr<FSM> fsm, std::function<bool(FSM&, int)> stop, int limit,
                  int& frames)
        : fsm_(std::move(fsm)), stop_(std::move(stop)), limit_(limit), frames_(frames) {}

    void enterRoot() override { fsm_->enterRoot(); }
    void update() override { fsm_->update(); }
    void draw() override { fsm_->draw(); }
    void handleEvent(vantrel::input::InputEvent& event) override { fsm_->handleEvent(event); }
    void processRequests() override {
        fsm_->processRequests();
        ++frames_;
        // A frame is counted only after the FSM's requests, so stop sees the state those requests
        // left. The limit ends a test whose stop never answers true.
        if (stop_(*fsm_, frames_) || frames_ >= limit_) {
            vantrel::engine::Engine::instance().requestQuit();
        }
    }
    void popAll() override { fsm_->popAll(); }

  private:
    std::unique_ptr<FSM> fsm_;
    std::function<bool(FSM&, int)> stop_;
    int limit_;
    int& frames_;
};

}  // namespace

void FrontEndTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, and root_ takes the
    // resulting name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The resource manager reads the write folder too: a scratch one.
    if (const char* previous = std::getenv("XDG_DATA_HOME")) {
        previousXdgDataHome_ = previous;
    }
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    std::filesystem::create_directories(root_ / "Quillmere");
    ASSERT_TRUE(vantrel::graphics::openTestWindow(window_));
    vantrel::graphics::Font::initFreeType();
    resources_ = std::make_shared<vantrel::engine::ResourceManager>(QUILLMERE_DATA_DIR);
    // Pages made without the start-up state read the English texts.
    resources_->setLanguageFolder("en");
    vantrel::engine::Engine::create(std::make_unique<vantrel::test::ScriptedServices>(serviceLog_),
                                    resources_);
    vantrel::graphics::FontManager::setResourceManager(resources_.get());
    // The result is discarded, and only the call itself matters here.
    vantrel::graphics::Renderer::instance();
    vantrel::audio::AudioSystem::createInstance(resources_, "no such OpenAL device");
    // windowSize reads windowSize_ on every call, so a test's later change reaches the save. The
    // clock is fixed, so saved time stamps are the same on every run.
    save_ = std::make_unique<SaveGame>(SaveGameServices{
        .folder = (root_ / "Quillmere").string() + "/",
        .findResource = [this](const std::string& name) { return resources_->getResource(name); },
        .windowSize = [this] { return windowSize_; },
        .now = [] { return std::string("2026-12-12 23:00:00"); },
    });
}

void FrontEndTest::TearDown() {
    // The engine is destroyed first, and only if it still exists.
    if (vantrel::engine::Engine::existingInstance() != nullptr) {
        vantrel::engine::Engine::destroyInstance();
    }
    // The shared button sounds and the cursor texture are released before the audio system and the
    // other singletons go.
    vantrel::ui::Button::clickSound.reset();
    vantrel::ui::Button::hoverSound.reset();
    vantrel::platform::mouseCursor.texture.reset();
    vantrel::ui::UIStyleArchive::destroyInstance();
    vantrel::ui::TextManager::destroyInstance();
    // The language index is reset so the next test starts from language 0.
    vantrel::ui::currentLanguage = 0;
    vantrel::audio::AudioSystem::destroyInstance();
    vantrel::graphics::FontManager::destroyInstance();
    vantrel::graphics::FontManager::setResourceManager(nullptr);
    save_.reset();
    window_.reset();
    resources_.reset();
    if (previousXdgDataHome_) {
        setenv("XDG_DATA_HOME", previousXdgDataHome_->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    // Removes the scratch folder, including the save written there.
    std::filesystem::remove_all(root_);
}

void FrontEndTest::preparePages() {
    auto& archive = vantrel::ui::UIStyleArchive::instance();
    archive.setDesignSize(1024.0f, 768.0f);
    archive.setCustomFactory(std::make_unique<ui_custom::TavWidgetsFactory>());
    vantrel::platform::currentDisplayMode = {.width = 1024.0f, .height = 768.0f};
    auto& audio = vantrel::audio::AudioSystem::instance();
    // These are statics shared by every button, and TearDown resets them.
    vantrel::ui::Button::clickSound =
        audio.createSource("audio/sfx/ui/button_click.wav", false, 1.0f, {});
    vantrel::ui::Button::hoverSound = audio.createSource("audio/sfx/ui/cog.wav", true, 0.3f, {});
}

SaveGameRecord FrontEndTest::storedSave() const {
    SaveGame again(SaveGameServices{
        .folder = save_->path().substr(0, save_->path().rfind('/') + 1),
        .findResource = [](const std::string&) { return nullptr; },
        .windowSize =
            [] {
                return vantrel::platform::Size{1024.0f, 768.0f};
            },
        .now = [] { return std::string(); },
    });
    again.read();
    // The reread SaveGame is returned as its record.
    return again;
}

vantrel::logging::LastWords FrontEndTest::storedSaveWords(
    std::function<std::string(const SaveGameRecord&)> describe) const {
    return vantrel::logging::LastWords([path = save_->path(), describe = std::move(describe)] {
        const vantrel::platform::NativeFileContents file =
            vantrel::platform::readNativeFile(path, sizeof(SaveGameRecord) + 1);
        std::string line = "no whole save file";
        if (file.bytes.size() == sizeof(SaveGameRecord)) {
            SaveGameRecord record;
            std::memcpy(&record, file.bytes.data(), sizeof record);
            line = describe(record);
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    });
}

FrontEndServices FrontEndTest::recordingServices() {
    return {
        .setDisplayMode =
            [this](const vantrel::platform::DisplayMode& mode) {
                displayModes_.push_back(mode);
                // Each requested mode is logged in displayModes_ and becomes the current display
                // mode.
                vantrel::platform::currentDisplayMode = mode;
            },
        .displayModes = [this]() -> const vantrel::platform::DisplayModeProvider& {
            return offered_;
        },
        .windowSize = [this] { return windowSize_; },
        .quit = [this] { ++quits_; },
    };
}

int FrontEndTest::play(const std::function<bool(FSM&, int)>& stop, int frameLimit) {
    int frames = 0;
    vantrel::engine::Engine& engine = vantrel::engine::Engine::instance();
    engine.setStateMachineFactory([&] {
        // The factory builds the FSM on the fixture's save and recording services, and
        // DrivenMachine writes its frame count into the local frames.
        return std::make_unique<DrivenMachine>(std::make_unique<FSM>(*save_, recordingServices()),
                                               stop, frameLimit, frames);
    });
    // Runs until DrivenMachine requests quit.
    engine.run();
    return frames;
}

vantrel::fsm::GameState& FrontEndTest::menuPage(FSM& fsm, std::string_view name) {
    vantrel::fsm::GameState* page = fsm.menuGroup().findState(vantrel::math::hashName(name));
    if (page == nullptr) {
        throw std::invalid_argument("no page " + std::string(name));
    }
    return *page;
}

std::vector<std::string> FrontEndTest::menuStack(FSM& fsm) {
    // Built once, this map takes each known page's hashed "menu_group::" id back to its short
    // name.
    static const std::map<std::uint32_t, std::string> names = [] {
        std::map<std::uint32_t, std::string> byId;
        for (const char* name :
             {"quentara_screen", "pelorin_screen", "landing_page", "background_page", "main_menu",
              "end_page", "select_game_menu", "option_menu", "credits_page"}) {
            byId[vantrel::math::hashName(std::string("menu_group::") + name)] = name;
        }
        return byId;
    }();
    std::vector<std::string> stack;
    const auto& group = fsm.menuGroup();
    for (int i = 0; i < group.stackCount(); ++i) {
        const auto found = names.find(group.stackEntry(i)->id());
        // Ids not in the map show as "?", so the stack keeps its full length.
        stack.push_back(found != names.end() ? found->second : "?");
    }
    return stack;
}

FrontEndTest::Request FrontEndTest::request(vantrel::fsm::FSMRequestType kind,
                                            std::string_view state) {
    return {kind, vantrel::math::hashName(state)};
}

std::vector<FrontEndTest::Request> FrontEndTest::queuedRequests(const GameFSM& fsm) {
    std::vector<Request> queued;
    for (std::size_t i = 0; i < fsm.queuedRequests(); ++i) {
        queued.emplace_back(fsm.queuedRequest(i).kind, fsm.queuedRequest(i).targetId);
    }
    return queued;
}

void FrontEndTest::queueEvent(std::uint32_t type, float x, float y, std::uint32_t key) {
    vantrel::input::InputEvent* event = vantrel::input::InputEventPool::allocate();
    event->type = type;
    event->x = x;
    event->y = y;
    // Previous equals current, so the event carries no movement.
    event->previousX = x;
    event->previousY = y;
    event->key = key;
    vantrel::input::InputEventQueue::instance().push(event);
}

void FrontEndTest::queueClick(float x, float y) {
    // Press and release go in at the same point, one after the other.
    queueEvent(vantrel::input::kPointerBegan, x, y);
    queueEvent(vantrel::input::kPointerEnded, x, y);
}

}  // namespace tav::test
