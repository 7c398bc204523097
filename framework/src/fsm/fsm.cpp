/*
 * Implements the request queue and the walk over the nested group stacks. Posting stores a
 * pool-allocated request in the next queue slot. processRequests hands each request to carryOut,
 * which looks up the innermost active group at that moment, so each request sees what the ones
 * before it did. GoTo first leaves groups, then pushes down the member tables until the innermost
 * current state has the target id.
 */
#include "fsm/fsm.h"

#include <new>

#include "logging/assertion.h"
#include "math/strings.h"

namespace vantrel::fsm {

template <class State, class Group>
FSM<State, Group>::FSM(std::string_view rootName) : root_(rootName) {}

template <class State, class Group>
void FSM<State, Group>::postRequest(std::string_view name, FSMRequestType kind) {
    post(kind, math::hashName(name));
}

template <class State, class Group>
void FSM<State, Group>::postPopRequest(FSMRequestType kind) {
    // Pop and LeaveGroup never read the target id, so 0 is never looked up.
    post(kind, 0);
}

template <class State, class Group>
void FSM<State, Group>::post(FSMRequestType kind, std::uint32_t targetId) {
    void* item = requestPool_.allocate();
    // Requests posted while the queue is processed join the same pass, behind the others; the
    // pool has room again by then, the queue may not.
    VANTREL_ASSERT(queueCount_ < static_cast<std::int32_t>(kMaxRequests) &&
                   "too many state requests in one frame!");
    FSMRequest* request = new (item) FSMRequest{kind, targetId};
    queue_[static_cast<std::size_t>(queueCount_++)] = request;
}

template <class State, class Group>
void FSM<State, Group>::processRequests() {
    for (std::int32_t i = 0; i < queueCount_; ++i) {
        FSMRequest* request = queue_[static_cast<std::size_t>(i)];
        carryOut(*request);
        // The slot is cleared and the request goes back to the pool as soon as it has run.
        queue_[static_cast<std::size_t>(i)] = nullptr;
        requestPool_.free(request);
    }
    queueCount_ = 0;
}

template <class State, class Group>
void FSM<State, Group>::carryOut(const FSMRequest& request) {
    // This is looked up for each request rather than once per pass, because an earlier request may
    // have pushed or left a group.
    FSMGroup<State>& group = *innermostActiveGroup();
    switch (request.kind) {
        case FSMRequestType::Change:
            change(group, request.targetId);
            break;
        case FSMRequestType::Push:
            group.push(group.findState(request.targetId));
            break;
        case FSMRequestType::Pop:
            group.popState();
            break;
        case FSMRequestType::LeaveGroup:
            leaveInnermostGroup();
            break;
        case FSMRequestType::GoTo:
            goTo(request.targetId);
            break;
    }
}

template <class State, class Group>
void FSM<State, Group>::popAll() {
    while (root_.stackCount() > 0) {
        root_.popState();
    }
}

template <class State, class Group>
FSMGroup<State>* FSM<State, Group>::innermostActiveGroup() {
    FSMGroup<State>* group = &root_;
    // The walk goes down while the top is a group. For example, a root topped by group A, which is
    // topped by plain state s, yields A.
    while (FSMGroup<State>* inner = FSMGroup<State>::asGroup(group->top())) {
        group = inner;
    }
    return group;
}

template <class State, class Group>
State* FSM<State, Group>::innermostCurrentState() {
    FSMGroup<State>* group = innermostActiveGroup();
    State* top = group->top();
    // An empty innermost group stands for itself, so goTo can compare its id.
    return top != nullptr ? top : group;
}

// The old top exits before the target is looked up in the group's own table.
template <class State, class Group>
void FSM<State, Group>::change(FSMGroup<State>& group, std::uint32_t targetId) {
    group.popState();
    group.push(group.findState(targetId));
}

template <class State, class Group>
void FSM<State, Group>::leaveInnermostGroup() {
    // Groups keep no link to their parent, so the parent is found by walking down from the root
    // again. Popping the group runs its exit, which empties it. When the root is the innermost
    // group, nothing is popped.
    FSMGroup<State>* const leaving = innermostActiveGroup();
    FSMGroup<State>* group = &root_;
    while (FSMGroup<State>* inner = FSMGroup<State>::asGroup(group->top())) {
        if (inner == leaving) {
            group->popState();
            return;
        }
        group = inner;
    }
}

template <class State, class Group>
void FSM<State, Group>::goTo(std::uint32_t targetId) {
    // The first phase leaves groups until the innermost active group's tree holds the target;
    // reaching the root without it is an assertion.
    for (FSMGroup<State>* holder = innermostActiveGroup();
         holder->findStateRecursive(targetId) == nullptr; holder = innermostActiveGroup()) {
        VANTREL_ASSERT(holder != &root_ && "no group holds the requested state!");
        leaveInnermostGroup();
    }
    while (innermostCurrentState()->id() != targetId) {
        FSMGroup<State>& group = *innermostActiveGroup();
        State* member = group.findMemberLeadingTo(targetId);
        VANTREL_ASSERT(member != nullptr && "the requested state is not below the active group!");
        // A group member is pushed, and its enter pushes its initial state, so the next pass goes
        // one level deeper. A plain member is the target itself and replaces the top, or is pushed
        // onto an empty stack.
        if (member->isGroup() || group.top() == nullptr) {
            group.push(member);
        } else {
            change(group, targetId);
        }
    }
}

template class FSM<GameState, GameGroup>;

}  // namespace vantrel::fsm
