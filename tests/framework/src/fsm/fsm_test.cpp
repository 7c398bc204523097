/*
 * Tests the hierarchical state machine by driving a fixed tree of recording states and groups with
 * requests. It checks two things: the log of enter, exit, update, draw and event calls, and a text
 * picture of every group's stack. postRequest only queues a request under the hashed target name;
 * processRequests carries out the queue, including requests posted while it runs. The fixture
 * rebuilds the machine, enters the root and clears the log, so each check sees only its own calls.
 * Death tests hold the asserted limits: 32 members a group, 16 stack entries, and 16 requests a
 * frame and a pass.
 */
#include "fsm/fsm.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/src/fsm/recording_state.h"
#include "input/input_event.h"
#include "math/strings.h"

namespace vantrel::fsm {
namespace {

using test::RecordingGroup;
using test::RecordingState;
using Log = std::vector<std::string>;

// The root holds "init" (its initial state) and the group "menu"; "menu" holds three states and
// the group "game", which holds two.
class TestMachine final : public FSM<GameState, GameGroup> {
  public:
    explicit TestMachine(Log& log)
        : init("init", log),
          menu("menu", log),
          main("menu::main", log),
          options("menu::options", log),
          credits("menu::credits", log),
          game("game", log),
          play("game::play", log),
          pause("game::pause", log) {
        // In each group here, the first state added is the one it enters: entering the root enters
        // init, changing to menu enters menu::main, and pushing game enters game::play.
        root().addState(&init);
        root().addState(&menu);
        menu.addState(&main);
        menu.addState(&options);
        menu.addState(&credits);
        menu.addState(&game);
        game.addState(&play);
        game.addState(&pause);
        // names_ maps each state to the label describe prints; the names given to the constructors
        // are what give each state its id.
        names_[&init] = "init";
        names_[&menu] = "menu";
        names_[&main] = "menu::main";
        names_[&options] = "menu::options";
        names_[&credits] = "menu::credits";
        names_[&game] = "game";
        names_[&play] = "game::play";
        names_[&pause] = "game::pause";
    }

    // The active configuration: each stack bottom first, a group's own stack in brackets.
    std::string describe() { return describeStack(root()); }

    RecordingState init;
    RecordingGroup menu;
    RecordingState main;
    RecordingState options;
    RecordingState credits;
    RecordingGroup game;
    RecordingState play;
    RecordingState pause;

  private:
    // Prints a group's stack bottom first and recurses into any entry that is itself a group,
    // giving for example "init menu(menu::main game(game::pause))".
    std::string describeStack(FSMGroup<GameState>& group) {
        std::string text;
        for (int i = 0; i < group.stackCount(); ++i) {
            GameState* state = group.stackEntry(i);
            text += (i > 0 ? " " : "") + names_[state];
            if (FSMGroup<GameState>* inner = FSMGroup<GameState>::asGroup(state)) {
                text += "(" + describeStack(*inner) + ")";
            }
        }
        return text;
    }

    std::map<const GameState*, std::string> names_;
};

class FSMTest : public testing::Test {
  protected:
    void SetUp() override {
        machine_ = std::make_unique<TestMachine>(log_);
        // Entering logs "enter init"; clearing afterwards leaves each test an empty log with init
        // active.
        machine_->enterRoot();
        log_.clear();
    }

    // Posts and carries out each request in turn.
    void apply(const std::vector<std::pair<FSMRequestType, std::string>>& requests) {
        // Processing after each post lets every request see the configuration the previous one
        // left.
        for (const auto& [kind, name] : requests) {
            machine_->postRequest(name, kind);
            machine_->processRequests();
        }
    }

    Log log_;
    std::unique_ptr<TestMachine> machine_;
};

using enum FSMRequestType;

TEST_F(FSMTest, EnteringTheRootEntersItsInitialState) {
    // Uses its own machine because SetUp has already cleared the enter this test wants to see.
    Log log;
    TestMachine machine(log);
    machine.enterRoot();
    EXPECT_EQ(log, (Log{"enter init"}));
    EXPECT_EQ(machine.describe(), "init");
    EXPECT_TRUE(machine.init.isActive());
    EXPECT_TRUE(machine.init.isOnTop());
    EXPECT_TRUE(machine.root().isActive());
}

TEST_F(FSMTest, RequestsWaitForTheEndOfTheFrame) {
    machine_->postRequest("menu", Change);
    machine_->update();
    machine_->draw();
    EXPECT_EQ(log_, (Log{"update init", "draw init"}));
    // Update and draw leave the request queued with its kind and hashed target; it acts only in
    // processRequests.
    EXPECT_EQ(machine_->queuedRequests(), 1u);
    EXPECT_EQ(machine_->queuedRequest(0).kind, Change);
    EXPECT_EQ(machine_->queuedRequest(0).targetId, math::hashName("menu"));

    machine_->processRequests();
    EXPECT_EQ(log_,
              (Log{"update init", "draw init", "exit init", "enter menu", "enter menu::main"}));
    EXPECT_EQ(machine_->queuedRequests(), 0u);
}

TEST_F(FSMTest, RequestKinds) {
    struct Case {
        const char* what;
        std::vector<std::pair<FSMRequestType, std::string>> before;
        FSMRequestType kind;
        std::string target;
        Log log;
        std::string configuration;
    };
    // Leaves init replaced by menu, with game pushed on menu's stack and game::pause pushed over
    // game::play.
    const std::vector<std::pair<FSMRequestType, std::string>> inGamePause = {
        {Change, "menu"}, {Push, "game"}, {Push, "game::pause"}};
    // Names match regardless of case. A change to the top state itself exits and re-enters it.
    // LeaveGroup exits the innermost group first, then its stack top first. GoTo to a state deeper
    // down pushes each group on the way, here menu over init, which stays; each group enters its
    // initial state, and game's is then changed for the target. Kind 7 matches no request and does
    // nothing.
    const Case cases[] = {
        {"change, names compared in lower case",
         {{Change, "menu"}},
         Change,
         "MENU::Options",
         {"exit menu::main", "enter menu::options"},
         "menu(menu::options)"},
        {"change to the top state itself",
         {{Change, "menu"}},
         Change,
         "menu::main",
         {"exit menu::main", "enter menu::main"},
         "menu(menu::main)"},
        {"push covers the top without exiting it",
         {{Change, "menu"}},
         Push,
         "menu::options",
         {"enter menu::options"},
         "menu(menu::main menu::options)"},
        {"pop uncovers the state beneath",
         {{Change, "menu"}, {Push, "menu::options"}},
         Pop,
         "",
         {"exit menu::options"},
         "menu(menu::main)"},
        {"push of a group enters its initial state",
         {{Change, "menu"}},
         Push,
         "game",
         {"enter game", "enter game::play"},
         "menu(menu::main game(game::play))"},
        {"leave exits the innermost group, its states top first",
         inGamePause,
         LeaveGroup,
         "",
         {"exit game", "exit game::pause", "exit game::play"},
         "menu(menu::main)"},
        {"leave with the root innermost changes nothing", {}, LeaveGroup, "", {}, "init"},
        {"go to a state of an enclosing group leaves the nested group first",
         inGamePause,
         GoTo,
         "menu::options",
         {"exit game", "exit game::pause", "exit game::play", "exit menu::main",
          "enter menu::options"},
         "menu(menu::options)"},
        {"go to the current state changes nothing",
         inGamePause,
         GoTo,
         "game::pause",
         {},
         "menu(menu::main game(game::play game::pause))"},
        {"go to a state further down enters the groups on the way",
         {},
         GoTo,
         "game::pause",
         {"enter menu", "enter menu::main", "enter game", "enter game::play", "exit game::play",
          "enter game::pause"},
         "init menu(menu::main game(game::pause))"},
        {"go to a member of a group with an empty stack pushes it",
         {{Change, "menu"}, {Pop, ""}},
         GoTo,
         "menu::credits",
         {"enter menu::credits"},
         "menu(menu::credits)"},
        {"unknown kinds are ignored",
         {{Change, "menu"}},
         static_cast<FSMRequestType>(7),
         "menu::options",
         {},
         "menu(menu::main)"},
    };
    for (const Case& c : cases) {
        // Calling SetUp again replaces machine_ and clears log_, so cases do not see each other.
        SetUp();
        apply(c.before);
        log_.clear();
        apply({{c.kind, c.target}});
        EXPECT_EQ(log_, c.log) << c.what;
        EXPECT_EQ(machine_->describe(), c.configuration) << c.what;
    }
}

TEST_F(FSMTest, CoveredStateStaysActiveAndKeepsItsFrames) {
    apply({{Change, "menu"}, {Push, "menu::options"}});
    // options consumes events, yet update and draw still reach the covered menu::main, bottom
    // first.
    machine_->options.consumesEvents = true;
    log_.clear();

    input::InputEvent event;
    machine_->update();
    machine_->draw();
    machine_->handleEvent(event);

    EXPECT_EQ(log_, (Log{"update menu::main", "update menu::options", "draw menu::main",
                         "draw menu::options", "event menu::options"}));
    EXPECT_TRUE(machine_->main.isActive());
    EXPECT_FALSE(machine_->main.isOnTop());
    EXPECT_TRUE(machine_->options.isOnTop());
}

TEST_F(FSMTest, EventsGoFromTheTopDownUntilOneIsConsumed) {
    apply({{Change, "menu"}, {Push, "menu::options"}, {Push, "menu::credits"}});
    machine_->options.consumesEvents = true;
    log_.clear();
    input::InputEvent event;
    machine_->handleEvent(event);
    // credits passes the event on and options consumes it, so menu::main never sees it.
    EXPECT_EQ(log_, (Log{"event menu::credits", "event menu::options"}));
}

TEST_F(FSMTest, RequestPostedWhileProcessingRunsInTheSamePass) {
    // The push posted from menu::main's enter runs in the same processRequests call.
    machine_->main.onEnter = [this] { machine_->postRequest("menu::options", Push); };
    machine_->postRequest("menu", Change);
    machine_->processRequests();
    EXPECT_EQ(machine_->describe(), "menu(menu::main menu::options)");
    EXPECT_EQ(machine_->queuedRequests(), 0u);
}

TEST_F(FSMTest, SixteenRequestsAFrameEveryFrame) {
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 16; ++i) {
            machine_->postRequest("init", Change);
        }
        machine_->processRequests();
    }
    // Processing empties the queue, so 16 more fit each frame: 3 × 16 = 48 re-entries of init.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "enter init"), 48);
}

TEST_F(FSMTest, PopAllExitsEveryStateTopFirst) {
    apply({{Change, "menu"}, {Push, "game"}});
    log_.clear();
    machine_->popAll();
    // popAll exits root's top, menu, then its stack top first; game is exited before its own
    // stack, then menu::main.
    EXPECT_EQ(log_, (Log{"exit menu", "exit game", "exit game::play", "exit menu::main"}));
    EXPECT_EQ(machine_->describe(), "");
    EXPECT_EQ(machine_->innermostCurrentState(), &machine_->root());
}

TEST_F(FSMTest, StatesAreFoundByTheHashOfTheirLowerCasedName) {
    EXPECT_EQ(machine_->main.id(), math::hashName("menu::main"));
    // findStateRecursive searches nested groups, findMemberLeadingTo returns root's direct member
    // that holds the target, and findState looks only at direct members.
    EXPECT_EQ(machine_->root().findStateRecursive(math::hashName("Game::Pause")), &machine_->pause);
    EXPECT_EQ(machine_->root().findMemberLeadingTo(math::hashName("game::pause")), &machine_->menu);
    EXPECT_EQ(machine_->root().findState(math::hashName("game::pause")), nullptr);
}

using FSMDeathTest = FSMTest;

TEST_F(FSMDeathTest, BrokenRequestsStopInAssertions) {
    EXPECT_DEATH(apply({{Change, "menu::nowhere"}}),
                 "Assertion failed: \\( newState != NULL \\) && \"state not found!\"");
    // The Pop empties menu's stack, so the Change has no current state to replace.
    EXPECT_DEATH(apply({{Change, "menu"}, {Pop, ""}, {Change, "menu::main"}}),
                 "Assertion failed: \\( currentState != NULL \\) && \"no state to pop\"");
    EXPECT_DEATH(apply({{Change, "menu"}, {GoTo, "nowhere"}}),
                 "Assertion failed: .*\"no group holds the requested state!\"");
    EXPECT_DEATH(apply({{Change, "menu"}, {GoTo, "game"}}),
                 "Assertion failed: .*\"the requested state is not below the active group!\"");
}

TEST_F(FSMDeathTest, SeventeenthRequestOfAFrameStops) {
    for (int i = 0; i < 16; ++i) {
        machine_->postRequest("init", Change);
    }
    // Sixteen posts fill the queue before any processing, so the seventeenth fails.
    EXPECT_DEATH(machine_->postRequest("init", Change), "Assertion failed: available_items >= 0");
}

TEST_F(FSMDeathTest, SeventeenthRequestOfAPassStops) {
    // Each enter of "menu::main" asks for it again: the pass never ends on its own.
    machine_->main.onEnter = [this] { machine_->postRequest("menu::main", Change); };
    machine_->postRequest("menu", Change);
    EXPECT_DEATH(machine_->processRequests(),
                 "Assertion failed: .*\"too many state requests in one frame!\"");
}

TEST_F(FSMDeathTest, GroupLimits) {
    Log log;
    GameGroup group("group");
    std::vector<std::unique_ptr<RecordingState>> states;
    for (int i = 0; i < 32; ++i) {
        states.push_back(std::make_unique<RecordingState>("s" + std::to_string(i), log));
        group.addState(states.back().get());
    }
    RecordingState extra("extra", log);
    // 32 members fill the group, so a 33rd fails.
    EXPECT_DEATH(group.addState(&extra),
                 "Assertion failed: false && \"This group has too many elements!\"");
    for (int i = 0; i < 16; ++i) {
        group.push(states[static_cast<std::size_t>(i)].get());
    }
    EXPECT_EQ(group.stackCount(), 16);
    EXPECT_DEATH(group.push(&extra), "Assertion failed: .*\"This group's stack is full!\"");
    GameGroup empty("empty");
    // A group with no members has no initial state to enter.
    EXPECT_DEATH(empty.enter(), "state not found!");
}

}  // namespace
}  // namespace vantrel::fsm
