#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "math/rect.h"
#include "ui/ui_node.h"

namespace vantrel::engine {
class Scene;
}  // namespace vantrel::engine

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace vantrel::ui {
class UIScene;
struct UIStyle;
}  // namespace vantrel::ui

namespace tav::ui_custom {

// A whole number shown as a row of digit cells cut from one vertical strip image, digit 0 at the
// top, like a mechanical counter; it can count to a new number in one second. It draws nothing
// until it has a style and a value.
class NumberStripe final : public vantrel::ui::UINode {
  public:
    // The animatable value: reading gives the number shown, writing shows a number.
    struct property_current_value_ {
        using Owner = NumberStripe;
        using Value = float;
        static float read(const NumberStripe& stripe) {
            return static_cast<float>(stripe.currentValue_);
        }
        // Truncated toward zero.
        static void write(NumberStripe& stripe, float value) {
            stripe.setValue(static_cast<std::int32_t>(value));
        }
    };

    static constexpr int kMaxDigits = 7;
    static constexpr float kCountSeconds = 1.0f;

    // The counts run in the scene's animation list.
    NumberStripe(const vantrel::ui::UIStyle& style, vantrel::ui::UIScene& scene);
    ~NumberStripe() override;

    // 0 and 1: the score strip with 5 and 6 digits; 2 and 3: the total-score strip with 6 and 7.
    // Any other style is refused with a log line and leaves the stripe as it was.
    void setStyle(std::int32_t style);
    // Shows the value at once: its last digitCount digits with leading zeros. A negative value
    // has no cells in the strip: it is refused with a log line and the stripe shows 0.
    void setValue(std::int32_t value);
    // Counts from the number shown to the value in one second.
    void animateTo(std::int32_t value);
    // Adds the difference to the value of the last count and counts there; when that count ends,
    // done becomes the flag.
    void addValue(std::int32_t delta, bool flag);
    void setDone(bool done) { done_ = done; }

    void drawSelf() override;

    std::int32_t currentValue() const { return currentValue_; }
    std::int32_t targetValue() const { return targetValue_; }
    int digitCount() const { return digitCount_; }
    // The digit at each place, most significant first.
    std::int32_t digit(int place) const { return digits_[static_cast<std::size_t>(place)]; }
    bool isDone() const { return done_; }
    bool hasValue() const { return valueSet_; }
    // The source rectangle of the digit in the strip, y counted up from the image's bottom row.
    const vantrel::math::Rect& frame(int digit) const {
        return frames_[static_cast<std::size_t>(digit)];
    }

  private:
    void countTo(std::shared_ptr<vantrel::engine::Invocation> completion);

    std::array<vantrel::math::Rect, 10> frames_{};
    std::int32_t currentValue_ = 0;
    bool valueSet_ = false;
    std::shared_ptr<vantrel::graphics::Texture> texture_;
    int digitCount_ = 0;
    std::array<std::int32_t, kMaxDigits> digits_{};
    std::int32_t targetValue_ = 0;
    bool done_ = false;
    float cellWidth_ = 0.0f;
    float cellHeight_ = 0.0f;
    vantrel::ui::UIScene& scene_;
};

}  // namespace tav::ui_custom
