/*
 * Builds a menu group of scene states for the profile list, new-profile, options and two question
 * pages, plus plain game states, and runs it inside the test's own machine. A test opens a page
 * with open and drives frames with run. run steps every scene on the stack and then processes the
 * requests those frames queued. tap and key send input through fsm_.handleEvent, so routing goes
 * through the whole machine. State ids are hashes of full names, and names maps them back to short
 * names so tests compare stacks and requests as readable strings. The pages share save_, offered_
 * and frontEnd_ from the base fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fsm/fsm.h"
#include "fsm/ui_scene_state.h"
#include "input/input_event.h"
#include "math/strings.h"
#include "src/front_end_fixture.h"
#include "states/menu_states_group.h"
#include "ui/button.h"

namespace tav::test {

// The profile, options and question pages on a machine of their own, with stand-ins for the
// pages they lead to; the test steps the scenes and carries out the requests itself.
class MenuPagesTest : public FrontEndTest {
  protected:
    // The save is read before any page is built, because each page takes *save_. The 1024 x 768
    // mode is offered before the options page receives offered_. States join menu_ before menu_
    // joins the root, and only then is the root entered.
    void SetUp() override {
        FrontEndTest::SetUp();
        save_->read();
        preparePages();
        offered_.add(1024.0f, 768.0f);
        profileList_.emplace("menu_group::select_game_menu",
                             "ui/select_game_menu/select_game_menu.xml", frontEnd_, *save_);
        newProfile_.emplace("menu_group::select_player_menu",
                            "ui/select_player_menu/select_player_menu.xml", frontEnd_, *save_);
        options_.emplace("menu_group::option_menu", "ui/option_menu/option_menu.xml", frontEnd_,
                         *save_, offered_);
        deleteQuestion_.emplace("menu_group::yes_no_delete_game_menu",
                                scenes::YesNoScene::kDeleteFile, frontEnd_);
        resolutionQuestion_.emplace("menu_group::yes_no_confirm_screen_resolution_menu",
                                    scenes::YesNoScene::kResolutionFile, frontEnd_);
        for (vantrel::fsm::GameState* state : std::initializer_list<vantrel::fsm::GameState*>{
                 &background_, &mainMenu_, &*profileList_, &*newProfile_, &*options_,
                 &*deleteQuestion_, &*resolutionQuestion_, &levelSelection_}) {
            menu_.addState(state);
        }
        fsm_.root().addState(&menu_);
        fsm_.enterRoot();
    }
    void TearDown() override {
        // Every state leaves the stack before the pages are destroyed, newest first, and the base
        // fixture tears down last.
        fsm_.popAll();
        resolutionQuestion_.reset();
        deleteQuestion_.reset();
        options_.reset();
        newProfile_.reset();
        profileList_.reset();
        FrontEndTest::TearDown();
    }

    // Pushes the page over the main menu stand-in, as the game reaches it.
    void open(std::string_view page) {
        // Both requests are processed together, leaving main_menu directly under the page.
        fsm_.postRequest("menu_group::main_menu", vantrel::fsm::FSMRequestType::Change);
        fsm_.postRequest(page, vantrel::fsm::FSMRequestType::Push);
        fsm_.processRequests();
    }

    // Frames of 1/60 s on every page of the stack, then the requests they made, in order.
    std::vector<vantrel::fsm::FSMRequest> run(double seconds) {
        std::vector<vantrel::fsm::FSMRequest> made;
        // Rounds to the nearest frame: 0.6 s gives 36 frames, and 1/60 s gives 1.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            step(1.0 / 60.0);
            // Requests are copied before processRequests consumes them, so the result keeps each
            // frame's requests in the order they were posted.
            for (std::size_t r = 0; r < fsm_.queuedRequests(); ++r) {
                made.push_back(fsm_.queuedRequest(r));
            }
            fsm_.processRequests();
        }
        return made;
    }
    void step(double dt) {
        // Stack entries whose id matches none of the five pages, such as the main menu or
        // background, are left unstepped.
        for (int i = 0; i < menu_.stackCount(); ++i) {
            const std::uint32_t id = menu_.stackEntry(i)->id();
            stepIfShown(*profileList_, id, dt);
            stepIfShown(*newProfile_, id, dt);
            stepIfShown(*options_, id, dt);
            stepIfShown(*deleteQuestion_, id, dt);
            stepIfShown(*resolutionQuestion_, id, dt);
        }
    }
    template <class Scene>
    static void stepIfShown(vantrel::fsm::UISceneState<Scene>& state, std::uint32_t id, double dt) {
        if (state.id() == id) {
            // Animations first, then update callbacks, then the scene's own update, once per
            // frame.
            state.scene().updateAnimations(dt);
            state.scene().runUpdateCallbacks(dt);
            state.scene().update(dt);
        }
    }

    // names().at throws std::out_of_range if the top is not one of the eight menu states.
    std::string top() const { return names().at(menu_.top()->id()); }
    static std::string nameOf(const vantrel::fsm::FSMRequest& request) {
        if (request.kind == vantrel::fsm::FSMRequestType::Pop) {
            return "pop";
        }
        // Every kind other than Pop and Push prints as a change.
        return (request.kind == vantrel::fsm::FSMRequestType::Push ? "push " : "change ") +
               names().at(request.targetId);
    }
    static std::vector<std::string> namesOf(const std::vector<vantrel::fsm::FSMRequest>& made) {
        std::vector<std::string> list;
        for (const auto& request : made) {
            list.push_back(nameOf(request));
        }
        return list;
    }
    static const std::map<std::uint32_t, std::string>& names() {
        // Built once, on the first call. Each key is hashName of the full state name, matching the
        // ids the states carry.
        static const std::map<std::uint32_t, std::string> byId = [] {
            std::map<std::uint32_t, std::string> map;
            for (const char* name :
                 {"background_page", "main_menu", "select_game_menu", "select_player_menu",
                  "option_menu", "yes_no_delete_game_menu", "yes_no_confirm_screen_resolution_menu",
                  "select_level_menu"}) {
                map[vantrel::math::hashName(std::string("menu_group::") + name)] = name;
            }
            return map;
        }();
        return byId;
    }

    // A press and a release on the middle of the widget, through the whole machine.
    void tap(const vantrel::ui::UINode& widget, float w = 8.0f, float h = 8.0f) {
        const auto at = widget.getWorldPosition();
        // The point lies w, h past the widget's world position; callers pass larger offsets for
        // larger buttons.
        vantrel::input::InputEvent press{
            .type = vantrel::input::kPointerBegan, .x = at.x + w, .y = at.y + h};
        fsm_.handleEvent(press);
        // The release repeats the press's coordinates, so both land on the same widget.
        vantrel::input::InputEvent release = press;
        release.type = vantrel::input::kPointerEnded;
        fsm_.handleEvent(release);
    }
    void key(std::uint32_t code) {
        vantrel::input::InputEvent event{.type = vantrel::input::kKey, .key = code};
        fsm_.handleEvent(event);
    }

    // Declared before frontEnd_ and the states, so it exists when frontEnd_ is built from it and
    // outlives them on destruction.
    GameFSM fsm_;
    vantrel::fsm::GameGroup menu_{"menu_group"};
    FrontEnd frontEnd_{fsm_, recordingServices()};
    vantrel::fsm::GameState background_{"menu_group::background_page"};
    vantrel::fsm::GameState mainMenu_{"menu_group::main_menu"};
    vantrel::fsm::GameState levelSelection_{"menu_group::select_level_menu"};
    // std::optional lets TearDown destroy each page explicitly, before the base fixture's TearDown
    // runs.
    template <class Scene>
    using Page = std::optional<vantrel::fsm::UISceneState<Scene>>;
    // Made once the save exists.
    Page<scenes::SelectGameMenuScene> profileList_;
    Page<scenes::SelectPlayerMenuScene> newProfile_;
    Page<scenes::OptionMenuScene> options_;
    Page<scenes::YesNoScene> deleteQuestion_;
    Page<scenes::YesNoScene> resolutionQuestion_;
};

}  // namespace tav::test
