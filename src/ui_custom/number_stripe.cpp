/*
 * Shows a whole number as a row of digit cells cut from one strip texture, and counts it toward a
 * new value through the scene's animation list. setStyle picks the strip and the number of places
 * and cuts ten source frames. setValue splits a value into one digit per place. animateTo and
 * addValue queue a linear Count animation whose writes land in setValue, and drawSelf draws one
 * frame per place. setStyle has to come before setValue, because the split uses digitCount_ and a
 * later setStyle does not redo it.
 */
#include "ui_custom/number_stripe.h"

#include "animations/animation.h"
#include "engine/runtime/class_invocation.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "logging/log.h"
#include "ui/ui_resources.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"

namespace tav::ui_custom {

namespace {

// digits stays within NumberStripe::kMaxDigits, the length of digits_.
struct StripeStyle {
    const char* image;
    int digits;
};

constexpr std::array<StripeStyle, 4> kStyles{{
    {"ui_custom/number_stripe/score_number_stripe.png", 5},
    {"ui_custom/number_stripe/score_number_stripe.png", 6},
    {"ui_custom/number_stripe/total_score_number_stripe.png", 6},
    {"ui_custom/number_stripe/total_score_number_stripe.png", 7},
}};

using Count = vantrel::animation::Animation<NumberStripe, vantrel::animation::LinearEase,
                                            NumberStripe::property_current_value_>;

}  // namespace

NumberStripe::NumberStripe(const vantrel::ui::UIStyle& style, vantrel::ui::UIScene& scene)
    : UINode(style), scene_(scene) {}

NumberStripe::~NumberStripe() = default;

void NumberStripe::setStyle(std::int32_t style) {
    if (style < 0 || style >= static_cast<std::int32_t>(kStyles.size())) {
        VANTREL_LOG(logERROR) << "Number stripe style " << style << " does not exist (0 to 3)";
        return;
    }
    const StripeStyle& chosen = kStyles[static_cast<std::size_t>(style)];
    digitCount_ = chosen.digits;
    texture_ = vantrel::ui::loadImageFile(chosen.image, scene_.getTextureOptions());
    // Ten equal cells are stacked vertically, so a 40 by 300 image gives 40 by 30 cells.
    cellWidth_ = texture_->imageWidth;
    cellHeight_ = texture_->imageHeight * 0.1f;
    for (int d = 0; d < 10; ++d) {
        // Digit 0 is the top cell at y 9*cellHeight_ and digit 9 sits at 0; with 30-pixel cells,
        // digit 2 starts at 210.
        frames_[static_cast<std::size_t>(d)] = {0.0f, static_cast<float>(9 - d) * cellHeight_,
                                                cellWidth_, cellHeight_};
    }
    setColor(0xFFFFFFFFu);
    done_ = false;
}

void NumberStripe::setValue(std::int32_t value) {
    if (value < 0) {
        VANTREL_LOG(logERROR) << "Number stripe value " << value << " is negative: shown as 0";
        value = 0;
    }
    valueSet_ = true;
    currentValue_ = value;
    // Places fill from the last: 42 with 5 places shows 00042, and 1234567 keeps only 34567.
    for (int i = digitCount_ - 1; i >= 0; --i) {
        digits_[static_cast<std::size_t>(i)] = value % 10;
        value /= 10;
    }
}

void NumberStripe::animateTo(std::int32_t value) {
    done_ = false;
    targetValue_ = value;
    countTo(nullptr);
}

// Builds on targetValue_, not on the number shown, so +50 then +30 from a target of 100 counts
// toward 180.
void NumberStripe::addValue(std::int32_t delta, bool flag) {
    targetValue_ += delta;
    done_ = false;
    countTo(vantrel::engine::makeClassInvocation(this, &NumberStripe::setDone, flag));
}

void NumberStripe::countTo(std::shared_ptr<vantrel::engine::Invocation> completion) {
    scene_.addAnimation(Count::create(this, static_cast<float>(targetValue_), kCountSeconds,
                                      std::move(completion)));
}

void NumberStripe::drawSelf() {
    if (digitCount_ == 0 || !valueSet_) {
        return;
    }
    vantrel::graphics::Renderer& renderer = vantrel::graphics::Renderer::instance();
    const std::uint32_t colour = colorWithOpacity();
    for (int i = 0; i < digitCount_; ++i) {
        renderer.drawTexture(
            matrix_, colour, texture_,
            frames_[static_cast<std::size_t>(digits_[static_cast<std::size_t>(i)])],
            {static_cast<float>(i) * cellWidth_, 0.0f, cellWidth_, cellHeight_});
    }
}

}  // namespace tav::ui_custom
