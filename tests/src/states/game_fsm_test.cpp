/*
 * Checks that FSM::getInstance reaches the one live machine only while it exists, dying before and
 * after its lifetime, and that building a second machine alongside it dies.
 */
#include "states/game_fsm.h"

#include <gtest/gtest.h>

#include "src/front_end_fixture.h"

namespace tav::test {
namespace {

using GameFSMTest = FrontEndTest;

TEST_F(GameFSMTest, TheLiveMachineIsReachedFromAnywhereAndIsAlone) {
    preparePages();
    EXPECT_DEATH(FSM::getInstance(), "the game state machine does not exist");
    {
        // Scoped so the machine's destructor runs before the final lookup.
        FSM fsm(*save_, recordingServices());
        EXPECT_EQ(&FSM::getInstance(), &fsm);
        EXPECT_DEATH((FSM{*save_, recordingServices()}), "one game state machine at a time");
    }
    EXPECT_DEATH(FSM::getInstance(), "the game state machine does not exist")
        << "a machine that is gone is not reached";
}

}  // namespace
}  // namespace tav::test
