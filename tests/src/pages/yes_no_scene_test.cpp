/*
 * Tests the yes/no question page pushed over the options page. ask wires the asker's two
 * callbacks, opens the options page and pushes the question. The tests then run the machine in
 * time steps and read the names of the requests it processes. The screen size question answers no
 * by itself after five seconds, while the delete question waits. An answer acts after a 0.3 s
 * fade, and only the first answer counts.
 */
#include "pages/yes_no_scene.h"

#include "src/pages/menu_pages_fixture.h"
#include "ui/ui_root.h"

namespace tav::test {
namespace {

using vantrel::engine::makeClassInvocation;

// The asker's side: counts the answers; each posts a change, to show where it lands in order.
struct Asker {
    // Each answer posts a Change so the tests can see where the callback's request falls against
    // the question's own pop.
    void yes() {
        ++yesCount;
        fsm->postRequest("menu_group::select_level_menu", vantrel::fsm::FSMRequestType::Change);
    }
    void no() {
        ++noCount;
        fsm->postRequest("menu_group::main_menu", vantrel::fsm::FSMRequestType::Change);
    }
    GameFSM* fsm = nullptr;
    int yesCount = 0;
    int noCount = 0;
};

class YesNoSceneTest : public MenuPagesTest {
  protected:
    // The callbacks are set before the push, and processRequests runs the push so the question is
    // on top when ask returns.
    scenes::YesNoScene& ask(std::string_view question) {
        auto& scene = scenes::YesNoScene::of(fsm_, question);
        scene.setYesCallback(makeClassInvocation(&asker_, &Asker::yes));
        scene.setNoCallback(makeClassInvocation(&asker_, &Asker::no));
        open("menu_group::option_menu");
        fsm_.postRequest(question, vantrel::fsm::FSMRequestType::Push);
        fsm_.processRequests();
        return scene;
    }
    static constexpr const char* kResolution = "menu_group::yes_no_confirm_screen_resolution_menu";
    static constexpr const char* kDelete = "menu_group::yes_no_delete_game_menu";
    // The base fixture's members, fsm_ among them, are built before this one, so the pointer is
    // taken from a constructed machine.
    Asker asker_{&fsm_};
};

TEST_F(YesNoSceneTest, TheScreenSizeQuestionDeclinesOnceAfterFiveSeconds) {
    ask(kResolution);
    EXPECT_TRUE(run(4.99).empty());
    // 4.99 s plus two frames crosses the five-second mark.
    EXPECT_EQ(namesOf(run(2.0 / 60.0)), (std::vector<std::string>{"pop", "change main_menu"}))
        << "the question's pop comes before the no callback's request";
    EXPECT_EQ(asker_.noCount, 1);
    // Ten more seconds bring no second answer.
    EXPECT_TRUE(run(10.0).empty());
    EXPECT_EQ(asker_.noCount, 1);
    EXPECT_EQ(asker_.yesCount, 0);
}

TEST_F(YesNoSceneTest, TheDeleteQuestionNeverDeclinesByItself) {
    auto& scene = ask(kDelete);
    EXPECT_FALSE(scene.isCountingDown());
    EXPECT_TRUE(run(30.0).empty());
    EXPECT_EQ(top(), "yes_no_delete_game_menu");
}

TEST_F(YesNoSceneTest, AnAnswerTakesEffectAfterTheFadeInTheRequestOrderOfItsKind) {
    struct Case {
        const char* button;
        std::vector<std::string> requests;
        int yes, no;
    };
    // A yes queues the callback's change before the pop, and a no queues the pop before the
    // change.
    for (const Case& c : {Case{"yes_on_bt", {"change select_level_menu", "pop"}, 1, 0},
                          Case{"no_on_bt", {"pop", "change main_menu"}, 0, 1}}) {
        SCOPED_TRACE(c.button);
        // A fresh asker per case starts both counts at 0.
        asker_ = Asker{&fsm_};
        auto& scene = ask(kResolution);
        run(0.5);
        tap(scene.button(c.button), 40.0f, 30.0f);
        // 0.25 s is inside the 0.3 s fade; by 0.35 s the fade has ended.
        EXPECT_TRUE(run(0.25).empty()) << "nothing before the 0.3 s fade-out ends";
        EXPECT_EQ(namesOf(run(0.1)), c.requests);
        EXPECT_EQ(asker_.yesCount, c.yes);
        EXPECT_EQ(asker_.noCount, c.no);
    }
}

TEST_F(YesNoSceneTest, AnAnswerStopsTheTimeOutAndOnlyTheFirstAnswerCounts) {
    for (const char* button : {"yes_on_bt", "no_on_bt"}) {
        SCOPED_TRACE(button);
        asker_ = Asker{&fsm_};
        auto& scene = ask(kResolution);
        // Answered in the last 0.3 s: the fade-out runs past the time-out.
        run(4.8);
        tap(scene.button(button), 40.0f, 30.0f);
        tap(scene.button("no_on_bt"), 40.0f, 30.0f);
        tap(scene.button("yes_on_bt"), 40.0f, 30.0f);
        EXPECT_FALSE(scene.isCountingDown());
        const auto made = run(1.0);
        EXPECT_EQ(made.size(), 2u) << "one pop and one callback request, no second pop";
        EXPECT_EQ(asker_.yesCount + asker_.noCount, 1);
        EXPECT_EQ(asker_.yesCount, std::string(button) == "yes_on_bt" ? 1 : 0);
        EXPECT_EQ(top(), std::string(button) == "yes_on_bt" ? "option_menu" : "main_menu")
            << "the asker is on top again or replaced, never popped";
    }
}

TEST_F(YesNoSceneTest, NothingReachesThePageBeneath) {
    ask(kResolution);
    const float musicBefore = save_->options.musicVolume;
    save_->options.musicVolume = 0.123f;
    key(27);
    auto& options = options_->scene();
    tap(options.button("back_bt"), 40.0f, 30.0f);
    tap(options.button("apply_bt"), 40.0f, 30.0f);
    // The Escape key and both options buttons queue nothing while the question is on top.
    EXPECT_EQ(fsm_.queuedRequests(), 0u);
    EXPECT_EQ(save_->options.musicVolume, 0.123f) << "the options page's back did not run";
    save_->options.musicVolume = musicBefore;
}

}  // namespace
}  // namespace tav::test
