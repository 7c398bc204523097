#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/fixed_size_pool.h"
#include "engine/runtime/state_machine.h"
#include "fsm/fsm_group.h"
#include "fsm/fsm_request.h"
#include "logging/assertion.h"

namespace vantrel::fsm {

// The hierarchical state machine: a root group whose stack may hold groups in turn, so the
// active states form a chain of stacks. Screens change only through requests, queued during the
// frame and carried out in posting order at its end. Engine thread only; nothing is locked.
template <class State, class Group>
class FSM : public engine::StateMachine {
  public:
    // Requests outstanding at once, and queued in one pass.
    static constexpr std::size_t kMaxRequests = 16;

    explicit FSM(std::string_view rootName = "MainFSM");

    Group& root() { return root_; }

    // Queues a request for the named state; a seventeenth outstanding request is an assertion.
    void postRequest(std::string_view name, FSMRequestType kind);
    // Queues a request that names no state (Pop or LeaveGroup).
    void postPopRequest(FSMRequestType kind);

    // Carries out the queued requests in order, those posted meanwhile included, and empties
    // the queue.
    void processRequests() override;
    // Exits every state of the root's stack, top first.
    void popAll() override;

    void enterRoot() override { root_.enter(); }
    void update() override { root_.update(); }
    void draw() override { root_.draw(); }
    void handleEvent(input::InputEvent& event) override { root_.handleEvent(&event); }

    // The deepest group on the active chain: the first whose stack is empty or whose top is a
    // plain state.
    FSMGroup<State>* innermostActiveGroup();
    // The top of the innermost active group, or that group when its stack is empty.
    State* innermostCurrentState();

    std::size_t queuedRequests() const { return static_cast<std::size_t>(queueCount_); }
    // The request queued in position index (0 the first), before processRequests carries it out.
    const FSMRequest& queuedRequest(std::size_t index) const {
        VANTREL_ASSERT(index < queuedRequests());
        return *queue_[index];
    }

  private:
    void post(FSMRequestType kind, std::uint32_t targetId);
    void carryOut(const FSMRequest& request);
    void change(FSMGroup<State>& group, std::uint32_t targetId);
    void leaveInnermostGroup();
    void goTo(std::uint32_t targetId);

    std::int32_t queueCount_ = 0;
    std::array<FSMRequest*, kMaxRequests> queue_{};
    Group root_;
    FixedSizePool<sizeof(FSMRequest), kMaxRequests> requestPool_;
};

extern template class FSM<GameState, GameGroup>;

}  // namespace vantrel::fsm
