/*
 * Builds and places the widgets a running level shows over itself and links the level with its
 * in-level interface. The constructor wires the level, the interface, the selection circle and the
 * popup to each other. start then places everything for the logical screen, adds one completion
 * panel per target and a waste display when the level watches a particle, and fills the stock.
 */
#include "interface/level_interface.h"

#include <array>
#include <cmath>
#include <memory>

#include "actors/particle_kind.h"
#include "elements/catalog/goal_icons.h"
#include "interface/in_game_popup.h"
#include "interface/in_game_ui.h"
#include "interface/interface_texture.h"
#include "interface/selection_circle.h"
#include "interface/target_completion.h"
#include "level/level_scene.h"
#include "platform/linux/display_mode.h"
#include "ui_custom/blinking_icon.h"

namespace {

// The popup sits 20 from the top. Panels sit 100 in from the right and bottom, each next one 75
// higher. The waste icon sits 200 and 100 in from the right and bottom.
constexpr float kPopupTop = 20.0f;
constexpr float kPanelInset = 100.0f;
constexpr float kPanelPitch = 75.0f;
constexpr float kWasteInsetX = 200.0f;
constexpr float kWasteInsetY = 100.0f;

}  // namespace

std::string LevelInterface::wasteIconFile(ParticleState state, ParticleColor colour) {
    static constexpr std::array<const char*, kParticleStateCount> kStates{"liquid", "gas", "solid"};
    static constexpr std::array<const char*, kParticleColorCount> kColours{
        "red", "green", "yellow", "blue", "purple", "cyan", "white"};
    // The state indexes its word list directly and the colour minus one indexes the other, so
    // colour 1 reads "red".
    return goal_icons::rareIcon(kStates[state], kColours[colour - 1]);
}

LevelInterface::LevelInterface(LevelScene& level, InGameUi& ui)
    : level_(level), ui_(ui), owner_(level, ui) {
    ui_.setLevelScene(&level_);
    level_.setLevelClock(&ui_);
    circle_ = level_.getInterfaceRoot().addChild(std::make_unique<SelectionCircle>());
    circle_->setOwner(&owner_);
    level_.setSelection(circle_);
    popup_ = level_.getInterfaceRoot().addChild(std::make_unique<InGamePopup>());
    level_.setBonusPopup(popup_);
}

LevelInterface::~LevelInterface() {
    ui_.setLevelScene(nullptr);
}

void LevelInterface::start(std::span<const std::string> stock) {
    ui_.setRemainingTime(static_cast<float>(level_.getParTime()));
    const float width = std::trunc(vantrel::platform::currentDisplayMode.width);
    const float height = std::trunc(vantrel::platform::currentDisplayMode.height);
    popup_->setPosition(width * 0.5f, kPopupTop);
    makeWasteDisplay(width, height);
    // Panels stack upward in target order: a 720-high screen puts them at y 620, 545, 470.
    float y = height - kPanelInset;
    for (ObjectTarget* target : level_.getTargets()) {
        TargetCompletion* panel =
            level_.getInterfaceRoot().addChild(std::make_unique<TargetCompletion>(*target));
        panel->setPosition(width - kPanelInset, y);
        panels_.push_back(panel);
        y -= kPanelPitch;
    }
    // A type listed twice raises its count rather than adding a second icon.
    for (const std::string& type : stock) {
        ui_.addAlembic(type);
    }
}

void LevelInterface::makeWasteDisplay(float width, float height) {
    const ParticleState state = level_.getWatchedState();
    const ParticleColor colour = level_.getWatchedColor();
    // Without a watched state and colour, no display is made and wasteDisplay_ stays null.
    if (!isParticleState(state) || !isParticleColor(colour)) {
        return;
    }
    wasteDisplay_ =
        level_.getInterfaceRoot().addChild(std::make_unique<tav::ui_custom::BlinkingIcon>(
            loadInterfaceTexture(wasteIconFile(state, colour))));
    wasteDisplay_->setPosition(width - kWasteInsetX, height - kWasteInsetY);
    level_.setWasteDisplay(wasteDisplay_);
}
