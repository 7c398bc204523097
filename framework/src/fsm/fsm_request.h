#pragma once

#include <cstdint>

namespace vantrel::fsm {

// What a queued request does, on the innermost active group when it is carried out.
enum class FSMRequestType : std::uint32_t {
    // Exit the top state and enter the target in its place.
    Change = 0,
    // Enter the target over the top state, which stays active underneath.
    Push = 1,
    // Exit the top state.
    Pop = 2,
    // Exit the innermost active group with all its states.
    LeaveGroup = 3,
    // Reach the target wherever it is: leave groups that do not hold it, then enter the groups
    // on the way down to it.
    GoTo = 4,
};

// One queued request: its kind and the hash of the target state's name (unused by Pop and
// LeaveGroup).
struct FSMRequest {
    FSMRequestType kind;
    std::uint32_t targetId;
};

}  // namespace vantrel::fsm
