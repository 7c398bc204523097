#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "elements/catalog/asking_sources.h"
#include "engine/runtime/invocation.h"
#include "pages/menu_scene.h"

namespace vantrel::animation {
class IAnimation;
}  // namespace vantrel::animation

namespace tav::scenes {

// A yes/no question laid over the page that asks it. The asker hands it a callback for yes and,
// where it needs one, for no, then pushes its state. The question takes every event, so nothing
// reaches the page beneath. The screen-size question also declines by itself after 5 s.
class YesNoScene final : public MenuScene {
  public:
    static constexpr const char* kDeleteFile =
        interface_widgets::screens_of::deleteQuestion.file.data();
    static constexpr const char* kResolutionFile =
        interface_widgets::screens_of::resolutionQuestion.file.data();
    static constexpr double kTimeout = 5.0;

    YesNoScene(std::string interfaceFile, FrontEnd& frontEnd);

    void activate() override;
    // Counts down the screen-size question's time-out.
    void update(double dt) override;

    // Kept until an asker replaces them; they outlive the page's widgets.
    void setYesCallback(std::shared_ptr<vantrel::engine::Invocation> callback);
    void setNoCallback(std::shared_ptr<vantrel::engine::Invocation> callback);

    bool isCountingDown() const { return timeoutActive_; }

    // The question of that state in the game's tree, for the asker to hand its callbacks to.
    static YesNoScene& of(GameFSM& fsm, std::string_view state);

  private:
    void onYes();
    void onNo();
    // After the fade-out: yes runs its callback before the question's pop, no after it, so a
    // change request of the callback replaces the asker.
    void confirm();
    void decline();
    // Only the first answer counts; it also stops the time-out.
    bool takeAnswer();

    void onYesHoverEnter();
    void onYesHoverLeave();
    void onNoHoverEnter();
    void onNoHoverLeave();
    void hoverEnter(const char* button, std::shared_ptr<vantrel::animation::IAnimation>& holder);
    void hoverLeave(const char* button, std::shared_ptr<vantrel::animation::IAnimation>& holder);

    bool timeoutActive_ = false;
    bool answered_ = false;
    double timeLeft_ = kTimeout;
    std::shared_ptr<vantrel::engine::Invocation> yesCallback_;
    std::shared_ptr<vantrel::engine::Invocation> noCallback_;
    std::shared_ptr<vantrel::animation::IAnimation> yesHover_;
    std::shared_ptr<vantrel::animation::IAnimation> noHover_;
};

}  // namespace tav::scenes
