#include "pages/level_detail_panel.h"

#include <utility>

#include "elements/catalog/goal_icons.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "logging/log.h"
#include "pages/menu_scene.h"
#include "pages/widget_regrouping.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scroll_container.h"
#include "ui/text_manager.h"

namespace tav::scenes {

using vantrel::ui::Image;
using vantrel::ui::Label;
using vantrel::ui::UINode;

namespace {

constexpr const char* kSlotImage = "ui_custom/object_goal_mini/final_object_cog_920_680.png";
// A pale red for the story on the panel's dark ground; drawing replaces the alpha byte.
constexpr std::uint32_t kStoryColour = 0xFFBEBEBEu;

// The panel's widgets in the order they join its node, the first drawn first among equals.
constexpr const char* kPanelWidgets[] = {
    "start_level_bt_hover", "level_spec_bg",     "start_bt_bg",
    "start_level_lb",       "start_level_bt",    "level_spec_title",
    "level_spec_story",     "cog_level_spec_01", "cog_level_spec_02"};

// Shows the file's image; a missing file is logged under the key and leaves the image blank.
void showIcon(Image& image, const std::string& file, const char* key) {
    const auto resource =
        vantrel::engine::Engine::instance().getResourceManager()->getResource(file);
    if (resource == nullptr) {
        VANTREL_LOG(logERROR) << "Resource not found (name: " << key << "): " << file;
        image.setOpacity(0.0f);
        return;
    }
    image.setTextureFromResource(resource);
    image.setOpacity(1.0f);
}

}  // namespace

LevelDetailPanel::LevelDetailPanel() : rareImage_(std::make_unique<Image>()) {
    for (GoalSlot& goal : goalSlots_) {
        goal.slot = std::make_unique<Image>();
        goal.color = std::make_unique<Image>();
        goal.type = std::make_unique<Image>();
    }
}

LevelDetailPanel::~LevelDetailPanel() {
    // A slot image deletes its children with itself: unlink them all first.
    detach();
}

void LevelDetailPanel::detach() {
    rareImage_->removeFromParent();
    for (GoalSlot& goal : goalSlots_) {
        goal.color->removeFromParent();
        goal.type->removeFromParent();
        goal.slot->removeFromParent();
    }
}

void LevelDetailPanel::build(MenuScene& scene, vantrel::ui::ScrollContainer& strip) {
    node_ = strip.addChild(std::make_unique<UINode>());
    // Beneath the plates, which close over the panel while they move.
    reorder(*node_, -1.0f);
    for (const char* name : kPanelWidgets) {
        UINode& widget = scene.widget(name);
        widget.removeFromParent();
        node_->addChild(&widget);
    }
    background_ = &scene.image("level_spec_bg");
    title_ = &scene.widgetOf<Label>("level_spec_title");
    story_ = &scene.widgetOf<Label>("level_spec_story");
    story_->setColor(kStoryColour);
    background_->addChild(rareImage_.get());
    for (std::size_t slot = 0; slot < goalSlots_.size(); ++slot) {
        setupGoalSlot(slot);
    }
    // The strip's children stand in its content: the widgets keep their places on the page.
    const vantrel::engine::Point stripAt = strip.getPosition();
    const vantrel::engine::Point at = node_->getPosition();
    node_->setPosition(at.x - stripAt.x, at.y - stripAt.y);
}

void LevelDetailPanel::setupGoalSlot(std::size_t slot) {
    GoalSlot& goal = goalSlots_[slot];
    showIcon(*goal.slot, kSlotImage, "resourceTexture");
    background_->addChild(goal.slot.get());
    // The slot's tube stands inside the panel's dark goal box, level with the rare icon, and its
    // two indicators inside the tube's walls.
    goal.slot->setPosition(25.0f + 55.0f * static_cast<float>(slot), 244.0f);
    goal.slot->addChild(goal.color.get());
    goal.color->setPosition(31.0f, 3.0f);
    goal.slot->addChild(goal.type.get());
    goal.type->setPosition(29.0f, 32.0f);
}

void LevelDetailPanel::show(float plateX, const std::string& titleTextId,
                            const std::string& descriptionTextId) {
    node_->setPosition(plateX - 20.0f, node_->getY());
    title_->setTextId(titleTextId);
    // A copy: the text lists may be reloaded while the page is up.
    const std::u16string text = vantrel::ui::TextManager::instance().getText(descriptionTextId);
    const LevelDescription description = parseLevelDescription(text);
    story_->setText(u"''" + description.story + u"''");
    if (!description.rare) {
        return;
    }
    setRareIcon(*description.rare);
    for (std::size_t slot = 0; slot < goalSlots_.size(); ++slot) {
        setGoalIcon(slot, description.goals[slot]);
    }
}

void LevelDetailPanel::setRareIcon(const DescriptionToken& token) {
    showIcon(*rareImage_, goal_icons::rareIcon(token.kindName, token.colorName), "rare_texture");
    reorder(*rareImage_, 1000001.0f);
    rareImage_->setScale(0.6f);
    rareImage_->setPosition(288.0f, 259.0f);
    rare_ = {particleStateByName(token.kindName), particleColorByName(token.colorName)};
}

void LevelDetailPanel::setGoalIcon(std::size_t slot, const std::optional<DescriptionToken>& token) {
    GoalSlot& goal = goalSlots_[slot];
    if (!token) {
        goal.slot->setOpacity(0.0f);
        return;
    }
    goal.slot->setOpacity(1.0f);
    showIcon(*goal.color, goal_icons::goalColourIcon(token->colorName), "color_texture");
    showIcon(*goal.type, goal_icons::goalStateIcon(token->kindName), "type_texture");
}

}  // namespace tav::scenes
