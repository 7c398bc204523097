#pragma once

#include <span>
#include <string>
#include <vector>

#include "actors/particle_kind.h"
#include "interface/level_selection_owner.h"

class InGamePopup;
class InGameUi;
class LevelScene;
class SelectionCircle;
class TargetCompletion;

namespace tav::ui_custom {
class BlinkingIcon;
}  // namespace tav::ui_custom

// What a running level shows over itself and works with: the selection circle, the bonus popup,
// a completion panel per target and the waste display under the level's interface root, and the
// in-level interface with the player's stock and the clock. The widgets belong to the interface
// root, which deletes them with the level; this object, the circle's owner, must live until the
// level is gone.
class LevelInterface {
  public:
    // Before the level is activated: the level and its in-level interface know each other and
    // the circle and the popup are under the interface root.
    LevelInterface(LevelScene& level, InGameUi& ui);
    // The in-level interface outlives the level and forgets it.
    ~LevelInterface();
    LevelInterface(const LevelInterface&) = delete;
    LevelInterface& operator=(const LevelInterface&) = delete;

    // After the level's activation, which read its par time, and before the in-level interface
    // is built: the widgets placed for the logical screen, the clock's span and the stock.
    void start(std::span<const std::string> stock);

    // The icon of a watched particle, named by the words of its state and colour bits.
    static std::string wasteIconFile(ParticleState state, ParticleColor colour);

    SelectionCircle& circle() const { return *circle_; }
    InGamePopup& popup() const { return *popup_; }
    // Target order.
    const std::vector<TargetCompletion*>& panels() const { return panels_; }
    // Null while the level watches no particle.
    tav::ui_custom::BlinkingIcon* wasteDisplay() const { return wasteDisplay_; }

  private:
    void makeWasteDisplay(float screenWidth, float screenHeight);

    LevelScene& level_;
    InGameUi& ui_;
    LevelSelectionOwner owner_;
    SelectionCircle* circle_ = nullptr;
    InGamePopup* popup_ = nullptr;
    std::vector<TargetCompletion*> panels_;
    tav::ui_custom::BlinkingIcon* wasteDisplay_ = nullptr;
};
