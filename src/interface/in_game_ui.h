#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "elements/catalog/asking_sources.h"
#include "engine/scene_graph/point.h"
#include "fsm/fsm.h"
#include "level/level_widgets.h"
#include "ui/ui_scene.h"

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

class AlembicCountTag;
class AlembicIcon;
class LevelScene;

// The interface over a running level: the player's stock of apparatus as a column of icons at
// the left edge (alphabetical by type name, each with its count), dragged into the level to
// place one; a clock whose indicator slides down as the par time runs out, ticking until it
// rings once at zero; and the pause button (and Escape), which brings up the pause menu.
class InGameUi final : public vantrel::ui::UIScene, public LevelClock {
  public:
    static constexpr const char* kInterfaceFile =
        interface_widgets::screens_of::inGameUi.file.data();
    // The indicator slides this far down over the par time.
    static constexpr float kIndicatorTravel = 40.0f;

    using GameStateMachine = vantrel::fsm::FSM<vantrel::fsm::GameState, vantrel::fsm::GameGroup>;

    explicit InGameUi(GameStateMachine& states);
    ~InGameUi() override;

    // Set with the level, before the stock is filled and the scene is activated: the stock's
    // icons and apparatus come from the level's factory.
    void setLevelScene(LevelScene* level) { level_ = level; }
    LevelScene* getLevelScene() const { return level_; }

    // Builds the screen, starts the cogs and the ticking; the clock's span is the remaining time
    // the level set.
    void activate() override;
    // Stops the ticking, empties the stock and deletes the widgets, icons included.
    void deactivate() override;
    // Escape pauses and is kept; otherwise kept only while a widget holds the press.
    bool consumesEvent(const vantrel::input::InputEvent* event,
                       vantrel::engine::Node* capturedWidget) const override;
    // The clock. The cogs turn with the scene's animations, which the state that runs the scene
    // advances before this.
    void update(double dt) override;

    // One more apparatus of the type in the stock; its icon and tag appear with the first one.
    // Stops when the type would hold more than 9.
    void addAlembic(const std::string& type) override;
    // One apparatus of the type out of the stock, created in the level at the screen point and
    // returned; null when none is left. The last one takes its icon and tag with it.
    Alembic* takeAlembic(std::string type, const vantrel::engine::Point& screen);
    // The icon column and the tags, closing up over types with none left.
    void layoutIcons();
    // The clock, the pause button and the left-hand decorations kept at the screen edges.
    void layoutClock();

    // Any drag in progress is undone first: its release will go to the pause menu.
    void pause();
    // What the pause menu does when it closes.
    void resume();
    // The ticking starts again with the whole par time.
    void restartClock() override;
    void stopTicking() override;
    // Faded out at the end of the level.
    vantrel::engine::Node& root() override { return getUIRoot(); }

    float getRemainingTime() const { return remainingTime_; }
    void setRemainingTime(float seconds) { remainingTime_ = seconds; }
    float getParTime() const { return parTime_; }
    std::uint32_t getStockCount(const std::string& type) const;
    // Null once the type's last apparatus is taken.
    AlembicIcon* getIcon(const std::string& type) const;
    AlembicCountTag* getCountTag(const std::string& type) const;
    const std::shared_ptr<vantrel::audio::AudioSource>& getTimerSound() const {
        return timerSound_;
    }

  private:
    // Moves the node by (dx, dy), writing only a change.
    static void shift(vantrel::engine::Node& node, float dx, float dy);
    // The widget of that name as a Kind; one the interface file lacks, or of another element
    // type than the Kind's (interface_widgets::elementType), throws
    // vantrel::engine::ResourceError. The loading page checked the file for them before.
    template <class Kind = vantrel::ui::UINode>
    Kind& element(std::string_view name) const;
    LevelScene& level() const;
    // The horizontal offset of the interface root from the screen's left edge.
    float rootOffsetX() const;
    // A stock icon held by the pointer lets go, and so does an apparatus held in the level.
    void cancelDrag();
    // Plays the sound at the level camera when there is a level.
    void placeAtCamera(vantrel::audio::AudioSource& sound) const;

    GameStateMachine& states_;
    LevelScene* level_ = nullptr;
    std::map<std::string, AlembicIcon*> icons_;
    std::map<std::string, std::uint32_t> stock_;
    std::map<std::string, AlembicCountTag*> countTags_;
    vantrel::engine::Node* indicatorBackground_ = nullptr;
    vantrel::engine::Point indicatorRest_;
    float remainingTime_ = 0.0f;
    float parTime_ = 0.0f;
    std::shared_ptr<vantrel::audio::AudioSource> timerSound_;
};
