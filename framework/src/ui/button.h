#pragma once

#include <memory>
#include <utility>

#include "engine/runtime/invocation.h"
#include "ui/ui_node.h"

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace vantrel::graphics {
class BrightnessFilter;
class Texture;
}  // namespace vantrel::graphics

namespace vantrel::ui {

class UIScene;

// The clickable image of the interface. A press arms it, dragging off disarms it and dragging
// back re-arms it; a release or tap that finds it armed is a click. It darkens while armed, turns
// grey while disabled, plays the shared click sound on every release and the shared looping
// hover sound while the pointer rests on it (when its flags allow), and calls the callbacks that
// its scene stores in it. Hover follows the hit tests: every button of a tree sees each one.
//
// Its rectangle, for hit tests and drags, runs from its world position less its anchor over its
// texture's size, both edges included; scale and rotation do not count.
class Button : public UINode {
  public:
    // Shared by every button; empty until the game sets them.
    static std::shared_ptr<audio::AudioSource> clickSound;
    static std::shared_ptr<audio::AudioSource> hoverSound;

    // The "button" element: the style's position, z order, angle and opacity, and its texture,
    // loaded with the scene's texture options; one it does not name, or that cannot be loaded,
    // throws engine::ResourceError. No other attribute is read.
    Button(const UIStyle& style, UIScene& scene);
    // For buttons made in code; a subclass may start without a texture and draw and hit-test on
    // its own.
    Button(float x, float y, std::shared_ptr<graphics::Texture> texture);
    // Stops the hover sound when this button is what plays it.
    ~Button() override;

    bool isVisible(const math::Rect& area) const override;
    void drawSelf() override;
    // This button when it is enabled and the point lies in its rectangle, else null; enters or
    // leaves the hover state as the point comes or goes, while it is enabled.
    Node* hitTest(const engine::Point& point, float depth) override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    void setClickSoundEnabled(bool enabled) { clickSoundEnabled_ = enabled; }
    void setHoverSoundEnabled(bool enabled) { hoverSoundEnabled_ = enabled; }

    // Called on a click, and when the pointer enters and leaves the button.
    void setOnClick(std::shared_ptr<engine::Invocation> callback);
    void setOnHoverEnter(std::shared_ptr<engine::Invocation> callback);
    void setOnHoverLeave(std::shared_ptr<engine::Invocation> callback);

    const std::shared_ptr<graphics::Texture>& getTexture() const { return texture_; }
    // Drawn instead of the texture while the pointer is over the button.
    void setSecondTexture(std::shared_ptr<graphics::Texture> texture);

  protected:
    // The handlers of pointer began (1), ended (3), tap (0) and moved (2).
    void onPress(input::InputEvent* event);
    void onRelease(input::InputEvent* event);
    void onTap(input::InputEvent* event);
    void onDrag(input::InputEvent* event);

    bool contains(const engine::Point& point) const;
    // For subclasses that take the press themselves.
    void setPressed(bool pressed) { pressed_ = pressed; }
    // What the button draws and hit-tests from now on.
    void setTexture(std::shared_ptr<graphics::Texture> texture) { texture_ = std::move(texture); }

  private:
    // The four handlers above, each replacing a handler of its type.
    void registerHandlers();
    bool isHoverSoundPlaying() const;

    std::shared_ptr<graphics::Texture> texture_;
    std::shared_ptr<graphics::Texture> secondTexture_;
    std::shared_ptr<engine::Invocation> onClick_;
    std::shared_ptr<engine::Invocation> onHoverEnter_;
    std::shared_ptr<engine::Invocation> onHoverLeave_;
    std::shared_ptr<graphics::BrightnessFilter> pressedFilter_;
    bool clickSoundEnabled_ = true;
    bool hoverSoundEnabled_ = false;
    bool enabled_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace vantrel::ui
