#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene_graph/node.h"
#include "input/input_event.h"
#include "interface/in_game_popup.h"
#include "interface/in_game_ui.h"
#include "interface/level_interface.h"
#include "interface/selection_circle.h"
#include "src/elements/apparatus_test_fixture.h"

namespace quillmere::test {

// A running level with the widgets of its interface, over the engine's resources and the
// English text lists: the selection circle and the popup under the level's interface root and
// the in-game interface beside it, wired as the game wires them.
class LevelHandTest : public ApparatusTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The interface built and its clock running, as when play starts.
    void startInterface();

    // The event as the window glue makes it (screen units) reaches the level, its matrices
    // brought up to date as drawing would.
    void send(vantrel::input::InputEvent event);

    SelectionCircle* circle_ = nullptr;
    InGamePopup* popup_ = nullptr;
    std::optional<InGameUi> ui_;
    std::optional<LevelInterface> interface_;
    std::vector<std::string> serviceLog_;
};

// An event as the window glue makes it, in screen units.
vantrel::input::InputEvent screenEvent(std::uint32_t type, float x, float y, float previousX = 0.0f,
                                       float previousY = 0.0f);

// Every matrix of the subtree brought up to date, as drawing would.
void updateTransforms(vantrel::engine::Node& node);

}  // namespace quillmere::test
