#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fsm/fsm_group.h"
#include "fsm/fsm_state.h"
#include "input/input_event.h"

namespace vantrel::test {

// A state that writes "enter <name>", "exit <name>", "update <name>", "draw <name>" and
// "event <name>" into a shared log; it consumes events when told to.
class RecordingState : public fsm::GameState {
  public:
    RecordingState(std::string_view name, std::vector<std::string>& log)
        : GameState(name), name_(name), log_(log) {}

    bool consumesEvents = false;
    std::function<void()> onEnter;
    std::function<void()> onUpdate;

    void enter() override {
        log_.push_back("enter " + name_);
        GameState::enter();
        if (onEnter) {
            onEnter();
        }
    }
    void exit() override {
        log_.push_back("exit " + name_);
        GameState::exit();
    }
    void update() override {
        log_.push_back("update " + name_);
        if (onUpdate) {
            onUpdate();
        }
    }
    void draw() override { log_.push_back("draw " + name_); }
    bool handleEvent(input::InputEvent*) override {
        log_.push_back("event " + name_);
        return consumesEvents;
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A group that writes "enter <name>" and "exit <name>" around its own work.
class RecordingGroup : public fsm::GameGroup {
  public:
    RecordingGroup(std::string_view name, std::vector<std::string>& log)
        : GameGroup(name), name_(name), log_(log) {}

    void enter() override {
        log_.push_back("enter " + name_);
        GameGroup::enter();
    }
    void exit() override {
        log_.push_back("exit " + name_);
        GameGroup::exit();
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

}  // namespace vantrel::test
