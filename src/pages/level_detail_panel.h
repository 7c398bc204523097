#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "pages/level_description.h"

namespace vantrel::ui {
class Image;
class Label;
class ScrollContainer;
class UINode;
}  // namespace vantrel::ui

namespace tav::scenes {

class MenuScene;

// The description of the selected level inside the level strip: its title, its story, the icon
// of its rare particle and up to four goal icons, beside the start button. The panel's widgets
// come from the page's interface file; the thirteen icons are the panel's own and outlive the
// widget tree, so that a level without tokens keeps showing what the panel showed before.
class LevelDetailPanel {
  public:
    struct GoalSlot {
        std::unique_ptr<vantrel::ui::Image> slot;
        std::unique_ptr<vantrel::ui::Image> color;
        std::unique_ptr<vantrel::ui::Image> type;
    };

    LevelDetailPanel();
    ~LevelDetailPanel();
    LevelDetailPanel(const LevelDetailPanel&) = delete;
    LevelDetailPanel& operator=(const LevelDetailPanel&) = delete;

    // Moves the panel's widgets of the fresh build into a node of the strip, beneath the plates,
    // where they keep the places the interface file gives them.
    void build(MenuScene& scene, vantrel::ui::ScrollContainer& strip);
    // Fills the panel from the level's two text ids and puts it beside the plate at plateX.
    void show(float plateX, const std::string& titleTextId, const std::string& descriptionTextId);
    // Takes the icons out of the widget tree before the tree is deleted.
    void detach();

    vantrel::ui::UINode& node() const { return *node_; }
    const GoalSlot& goalSlot(std::size_t slot) const { return goalSlots_.at(slot); }
    const vantrel::ui::Image& rareImage() const { return *rareImage_; }
    // The rare particle of the last rare token shown.
    RareParticle rare() const { return rare_; }

  private:
    void setupGoalSlot(std::size_t slot);
    void setRareIcon(const DescriptionToken& token);
    void setGoalIcon(std::size_t slot, const std::optional<DescriptionToken>& token);

    vantrel::ui::UINode* node_ = nullptr;
    vantrel::ui::Image* background_ = nullptr;
    vantrel::ui::Label* title_ = nullptr;
    vantrel::ui::Label* story_ = nullptr;
    std::array<GoalSlot, 4> goalSlots_;
    std::unique_ptr<vantrel::ui::Image> rareImage_;
    RareParticle rare_;
};

}  // namespace tav::scenes
