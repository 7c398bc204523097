#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "animations/eases.h"
#include "animations/i_animation.h"
#include "animations/property.h"
#include "engine/runtime/invocation.h"
#include "logging/assertion.h"

namespace vantrel::animation {

// The invocation a tween runs once, right after it has written its end value.
using Completion = std::shared_ptr<engine::Invocation>;

// A tween: moves one property of one target from the value it has when the tween begins (its
// first progress change, not its creation) to an end value, shaped by the ease. The target is
// not owned: it must outlive the tween, or the tween must leave its scene first.
//
// Factories keep one argument order per kind of property: one-value properties take (target,
// end, duration[, completion]), positions take (target, duration[, completion], end).
template <class Target, class Ease, class Property>
class Animation final : public IAnimation {
    static_assert(OneValueProperty<Property> || TwoValueProperty<Property>,
                  "a property is one float or a position");
    static_assert(std::is_base_of_v<typename Property::Owner, Target>,
                  "the property belongs to another class than the target");

  public:
    using Value = typename Property::Value;

    template <OneValueProperty P = Property>
    static std::unique_ptr<Animation> create(Target* target, float end, float duration,
                                             Completion completion = nullptr) {
        return make(target, duration, end, std::move(completion));
    }

    template <TwoValueProperty P = Property>
    static std::unique_ptr<Animation> create(Target* target, float duration, Completion completion,
                                             const Value& end) {
        return make(target, duration, end, std::move(completion));
    }

    template <TwoValueProperty P = Property>
    static std::unique_ptr<Animation> create(Target* target, float duration, const Value& end) {
        return make(target, duration, end, nullptr);
    }

    float getDuration() override { return duration_; }

  private:
    Animation(Target* target, float duration, const Value& end, Completion completion)
        : target_(target), duration_(duration), end_(end), completion_(std::move(completion)) {}

    static std::unique_ptr<Animation> make(Target* target, float duration, const Value& end,
                                           Completion completion) {
        VANTREL_ASSERT(target != nullptr);
        return std::unique_ptr<Animation>(
            new Animation(target, duration, end, std::move(completion)));
    }

    void begin() override { start_ = Property::read(*target_); }

    void apply() override {
        const float eased = Ease::ease(getProgress());
        Property::write(*target_, interpolate(start_, end_, eased));
        // The ease, not the progress, decides the end: it may run a frame early, and only once.
        if (eased >= 1.0f && completion_) {
            const Completion completion = std::move(completion_);
            completion->invoke();
        }
    }

    Target* target_;
    float duration_;
    Value end_;
    Value start_{};
    Completion completion_;
};

}  // namespace vantrel::animation
