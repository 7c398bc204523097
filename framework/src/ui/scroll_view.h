#pragma once

#include "engine/scene_graph/point.h"
#include "ui/drag_velocity.h"
#include "ui/scene_hooks.h"
#include "ui/scroll_node.h"

namespace vantrel::engine {
class Scene;
}  // namespace vantrel::engine

namespace vantrel::ui {

// A view of height H over content of height K that the player drags up and down: beyond either
// end the content follows the pointer at half speed and springs back on release; a quick
// release inside the range flings the content on, slowing down every frame. Unless told
// otherwise it also rolls downwards by itself from one second after it was made until the end
// of the content shows, and any press stops that roll for good. The scroll container and the
// scrolling text share this behaviour.
//
// The scroll offset is how far the content is moved up; 0 shows its top at the view's top. At
// rest it lies in [0, m], m = max(0, K - H + 4): the content's end 4 units above the view's
// bottom.
class ScrollView : public ScrollNode {
  public:
    // Through which tweens read the offset and write it with setScrollPosition.
    struct property_scroll_position {
        using Owner = ScrollView;
        using Value = float;
        static float read(const ScrollView& view) { return view.getScrollPosition(); }
        static void write(ScrollView& view, float value) { view.setScrollPosition(value); }
    };

    // The owner's switches, set right after construction: whether the player may drag the
    // content (presses, drags and releases are still captured when not), and whether it rolls.
    bool verticalDrag = true;
    bool autoScroll = true;

    float getScrollPosition() const { return scrollPosition_; }
    // Clamped to [-H/2, max(H, K + 4) - H/2].
    void setScrollPosition(float position);

    // The scene's per-frame step, dt in seconds: the fling when one runs, else the roll.
    void update(float dt);

    float getFlingVelocity() const { return flingVelocity_; }

  protected:
    // Both register the per-frame step with the scene. The roll runs at rollSpeed units a
    // second.
    ScrollView(engine::Scene& scene, float rollSpeed);
    ScrollView(const UIStyle& style, engine::Scene& scene, float rollSpeed);

    virtual float viewHeight() const = 0;
    virtual float contentHeight() = 0;
    // After every change of the offset.
    virtual void scrollPositionChanged() {}
    // Starts the widget's own 0.4 s quadratic ease-out tween of the offset to the target,
    // through hooks().
    virtual void springBack(float target) = 0;

    SceneHooks& hooks() { return hooks_; }

  private:
    // The handlers of pointer began (1), moved (2), ended (3) and of the tap (0), which ends a
    // press as a release does, and the per-frame step.
    void registerHandlers();
    void onPress(input::InputEvent* event);
    void onDrag(input::InputEvent* event);
    void onRelease(input::InputEvent* event);
    float restingEnd();

    SceneHooks hooks_;
    float rollSpeed_;
    float scrollPosition_ = 0.0f;
    float flingVelocity_ = 0.0f;
    DragVelocity dragVelocity_;
    float scrollAtPress_ = 0.0f;
    engine::Point touchStart_;
    float autoScrollTimer_ = 0.0f;
};

}  // namespace vantrel::ui
