/*
 * Builds the game's state tree from recording states and groups that append every call they get to
 * one shared log, then drives the real GameFSM with posted requests and checks the resulting
 * stacks and log lines. request() and pop() only queue; nothing moves until run() calls
 * processRequests, so several posts queued before one run are carried out together in one pass.
 * stackOf turns the hashed ids on a group's stack back into short names. SetUp leaves the menu
 * group on the root with its first page showing, and TearDown pops everything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "framework/src/fsm/recording_state.h"
#include "input/input_event.h"
#include "math/strings.h"
#include "pages/front_end.h"

namespace tav::test {
namespace {

using vantrel::fsm::FSMRequestType;
using vantrel::test::RecordingGroup;
using vantrel::test::RecordingState;
using Stack = std::vector<std::string>;

// The game's tree with every state a stand-in that logs what it is asked, so that the game's
// request sequences can be played on the real machine, also those of pages still to come.
class RequestSequencesTest : public testing::Test {
  protected:
    // Pages and level states are kept in deques because emplace_back on a deque never moves
    // existing elements, so each pointer handed to addState stays valid while later states are
    // added.
    void SetUp() override {
        for (const char* name :
             {"quentara_screen", "pelorin_screen", "landing_page", "background_page", "main_menu",
              "select_game_menu", "select_player_menu", "select_level_menu", "loading_page",
              "end_game_menu", "option_menu", "yes_no_delete_game_menu",
              "yes_no_confirm_screen_resolution_menu", "player_evolution_menu", "credits_page",
              "end_page"}) {
            // Each page is registered under "menu_group::" plus its short name, the same full name
            // that request() posts and that nameOf hashes back.
            menu_.addState(&pages_.emplace_back(std::string("menu_group::") + name, log_));
        }
        for (const char* name : {"play", "in_game_ui", "pause_menu", "terminate_level"}) {
            game_.addState(&levelStates_.emplace_back(std::string("game::") + name, log_));
        }
        // The game group is a state of the menu group, so "game" sits on the menu stack beside the
        // pages, as in {"background_page", "game"} below.
        menu_.addState(&game_);
        fsm_.root().addState(&initTerm_);
        fsm_.root().addState(&menu_);
        // As the level scene does when "game" is entered.
        levelStates_.front().onEnter = [this] {
            fsm_.postRequest("game::in_game_ui", FSMRequestType::Push);
        };
        // The first test expects {"quentara_screen"} right after this pass, so pushing the menu
        // group leaves its first registered page on its stack.
        fsm_.enterRoot();
        fsm_.postRequest("menu_group", FSMRequestType::Push);
        fsm_.processRequests();
    }
    void TearDown() override { fsm_.popAll(); }

    void request(const char* name, FSMRequestType kind) { fsm_.postRequest(name, kind); }
    // A pop carries no name; the kind chooses a plain pop of the top entry or, with LeaveGroup,
    // leaving the game group.
    void pop(FSMRequestType kind = FSMRequestType::Pop) { fsm_.postPopRequest(kind); }
    void run() { fsm_.processRequests(); }

    // Names run from index 0, the bottom of the stack, to the top; any id nameOf does not know
    // shows as "?".
    static Stack stackOf(const vantrel::fsm::GameGroup& group) {
        Stack names;
        for (int i = 0; i < group.stackCount(); ++i) {
            const std::uint32_t id = group.stackEntry(i)->id();
            names.push_back(nameOf(id));
        }
        return names;
    }
    static std::string nameOf(std::uint32_t id);

    // The logos, then the landing page.
    void reachLandingPage() {
        // Change replaces the publisher logo with the studio logo; the next pass replaces that
        // with the background page and pushes the landing page on it, both in one run.
        request("menu_group::pelorin_screen", FSMRequestType::Change);
        run();
        request("menu_group::background_page", FSMRequestType::Change);
        request("menu_group::landing_page", FSMRequestType::Push);
        run();
    }

    std::vector<std::string> log_;
    GameFSM fsm_;
    RecordingState initTerm_{"initTerm", log_};
    RecordingGroup menu_{"menu_group", log_};
    RecordingGroup game_{"game", log_};
    std::deque<RecordingState> pages_;
    std::deque<RecordingState> levelStates_;
};

// Hashes each known full name and compares it with the id; pages left out of this list, such as
// option_menu, come back as "?".
std::string RequestSequencesTest::nameOf(std::uint32_t id) {
    for (const char* name : {"background_page", "landing_page", "main_menu", "select_game_menu",
                             "select_level_menu", "loading_page", "yes_no_delete_game_menu",
                             "end_game_menu", "quentara_screen", "pelorin_screen"}) {
        if (vantrel::math::hashName(std::string("menu_group::") + name) == id) {
            return name;
        }
    }
    for (const char* name : {"play", "in_game_ui", "pause_menu", "terminate_level"}) {
        if (vantrel::math::hashName(std::string("game::") + name) == id) {
            return name;
        }
    }
    // The bare group name is hashed without a prefix, matching how "game" is posted.
    return id == vantrel::math::hashName("game") ? "game" : "?";
}

TEST_F(RequestSequencesTest, TheLogosLeadToTheLandingPageAndItsContinueToTheMainMenu) {
    EXPECT_EQ(stackOf(menu_), Stack{"quentara_screen"});
    reachLandingPage();
    EXPECT_EQ(stackOf(menu_), (Stack{"background_page", "landing_page"}));
    // Popping the landing page and pushing the main menu gives background_page, main_menu.
    pop();
    request("menu_group::main_menu", FSMRequestType::Push);
    run();
    EXPECT_EQ(stackOf(menu_), (Stack{"background_page", "main_menu"}));
}

TEST_F(RequestSequencesTest, APausedLevelGoesBackToTheLevelListAndItsBackToTheMainMenu) {
    reachLandingPage();
    request("menu_group::select_level_menu", FSMRequestType::Change);
    run();
    request("menu_group::loading_page", FSMRequestType::Change);
    run();
    // Change puts the game group in place of loading_page; entering it enters "play", whose posted
    // push lands in the same pass.
    request("game", FSMRequestType::Change);
    run();
    EXPECT_EQ(stackOf(menu_), (Stack{"background_page", "game"}));
    EXPECT_EQ(stackOf(game_), (Stack{"play", "in_game_ui"}))
        << "the push posted by entering is carried out in the same pass";
    request("game::pause_menu", FSMRequestType::Push);
    run();
    EXPECT_EQ(stackOf(game_), (Stack{"play", "in_game_ui", "pause_menu"}));

    // Back to the level list: the background page is on top already and is not rebuilt.
    log_.clear();
    // LeaveGroup exits the game group once; GoTo then finds background_page already on the stack,
    // so the log shows no exit of it and only select_level_menu is pushed above.
    pop(FSMRequestType::LeaveGroup);
    request("menu_group::background_page", FSMRequestType::GoTo);
    request("menu_group::select_level_menu", FSMRequestType::Push);
    run();
    EXPECT_EQ(stackOf(menu_), (Stack{"background_page", "select_level_menu"}));
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "exit game"), 1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "exit menu_group::background_page"), 0);

    // main_menu is not on the stack, and GoTo still ends with it directly above background_page in
    // place of select_level_menu.
    request("menu_group::main_menu", FSMRequestType::GoTo);
    run();
    EXPECT_EQ(stackOf(menu_), (Stack{"background_page", "main_menu"}));
}

TEST_F(RequestSequencesTest, EventsOnADialogNeverReachThePagesBelow) {
    reachLandingPage();
    pop();
    request("menu_group::main_menu", FSMRequestType::Push);
    run();
    request("menu_group::select_game_menu", FSMRequestType::Push);
    run();
    request("menu_group::yes_no_delete_game_menu", FSMRequestType::Push);
    run();
    ASSERT_EQ(stackOf(menu_), (Stack{"background_page", "main_menu", "select_game_menu",
                                     "yes_no_delete_game_menu"}));
    // Every page consumes events, so a single log line proves the event stopped at the top dialog
    // and went no lower.
    for (RecordingState& page : pages_) {
        page.consumesEvents = true;
    }
    log_.clear();
    vantrel::input::InputEvent event{.type = vantrel::input::kPointerBegan};
    fsm_.handleEvent(event);
    EXPECT_EQ(log_, Stack{"event menu_group::yes_no_delete_game_menu"});

    // The yes answer of the profile list's question: its own pop, then the dialog's.
    pop();
    pop();
    run();
    EXPECT_EQ(stackOf(menu_), (Stack{"background_page", "main_menu"}));
}

}  // namespace
}  // namespace tav::test
