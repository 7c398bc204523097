#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/engine_services.h"
#include "engine/runtime/state_machine.h"
#include "input/input_event.h"

namespace vantrel::test {

// An invocation that writes a line into a log.
class LoggingInvocation final : public engine::Invocation {
  public:
    LoggingInvocation(std::vector<std::string>& log, std::string line)
        : log_(log), line_(std::move(line)) {}
    void invoke() override { log_.push_back(line_); }

  private:
    std::vector<std::string>& log_;
    std::string line_;
};

// Engine services that write each call into a shared log and read a scripted clock: by default
// one frame of 1/60 s per reading, starting at 0.
class ScriptedServices final : public engine::EngineServices {
  public:
    explicit ScriptedServices(std::vector<std::string>& log) : log_(log) {}

    // Gives the time of the n-th reading (from 0); replaces the default steps.
    std::function<double(int)> clock;
    // Runs after each reading has been taken, with its index.
    std::function<void(int)> afterReading;

    double now() override {
        const int reading = readings_++;
        const double time = clock ? clock(reading) : reading / 60.0;
        log_.push_back("now");
        if (afterReading) {
            afterReading(reading);
        }
        return time;
    }

    void startRenderer() override { log_.push_back("start renderer"); }
    void startFonts() override { log_.push_back("start fonts"); }
    void startAudio() override { log_.push_back("start audio"); }
    void startUserServices() override { log_.push_back("start user services"); }
    void beginFrame() override { log_.push_back("begin frame"); }
    void drawMouseCursor() override { log_.push_back("cursor"); }
    void swapBuffers() override { log_.push_back("swap"); }
    void dumpTexturesIfRequested() override { log_.push_back("dump"); }
    void updateInput() override { log_.push_back("input"); }
    void updateUserServices() override { log_.push_back("user services"); }
    void updateAudio() override { log_.push_back("audio"); }
    void suspendAudio() override { log_.push_back("suspend audio"); }
    void resumeAudio() override { log_.push_back("resume audio"); }
    std::shared_ptr<engine::Invocation> textureCachePurge() override {
        return std::make_shared<LoggingInvocation>(log_, "purge textures");
    }
    std::shared_ptr<engine::Invocation> soundCachePurge() override {
        return std::make_shared<LoggingInvocation>(log_, "purge sounds");
    }
    void stopAudio() override { log_.push_back("stop audio"); }
    void stopTextures() override { log_.push_back("stop textures"); }
    void stopRenderer() override { log_.push_back("stop renderer"); }

  private:
    std::vector<std::string>& log_;
    int readings_ = 0;
};

// A state machine that logs what the engine asks of it; hooks let a test act inside a frame.
class ScriptedStateMachine final : public engine::StateMachine {
  public:
    explicit ScriptedStateMachine(std::vector<std::string>& log) : log_(log) {}

    std::function<void()> onEnterRoot;
    std::function<void(int)> onUpdate;
    // With the number of the frame that ends, from 1.
    std::function<void(int)> onRequests;

    void enterRoot() override {
        log_.push_back("enter root");
        if (onEnterRoot) {
            onEnterRoot();
        }
    }
    void update() override {
        log_.push_back("update");
        if (onUpdate) {
            onUpdate(frames_ + 1);
        }
    }
    void draw() override { log_.push_back("draw"); }
    void handleEvent(input::InputEvent& event) override {
        log_.push_back("event " + std::to_string(event.type));
    }
    void processRequests() override {
        log_.push_back("requests");
        if (onRequests) {
            onRequests(++frames_);
        }
    }
    void popAll() override { log_.push_back("pop all"); }

  private:
    std::vector<std::string>& log_;
    int frames_ = 0;
};

}  // namespace vantrel::test
