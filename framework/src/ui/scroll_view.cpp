#include "ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/runtime/class_invocation.h"
#include "input/input_event.h"

namespace vantrel::ui {
namespace {

// A drag counts from 5 units away from the press, vertically.
constexpr float deadZone = 5.0f;
// The roll waits this long after the view was made.
constexpr float rollDelay = 1.0f;
// A fling loses this share of its speed every second.
constexpr float flingDecay = 1.8f;
// The end of the content rests this far above the view's bottom; a fling rests this far below
// the top.
constexpr float endMargin = 4.0f;

}  // namespace

ScrollView::ScrollView(engine::Scene& scene, float rollSpeed)
    : hooks_(scene), rollSpeed_(rollSpeed) {
    registerHandlers();
}

ScrollView::ScrollView(const UIStyle& style, engine::Scene& scene, float rollSpeed)
    : ScrollNode(style), hooks_(scene), rollSpeed_(rollSpeed) {
    registerHandlers();
}

void ScrollView::registerHandlers() {
    using Method = void (ScrollView::*)(input::InputEvent*);
    const std::pair<input::InputEventType, Method> handlers[] = {
        {input::kPointerBegan, &ScrollView::onPress},
        {input::kPointerMoved, &ScrollView::onDrag},
        {input::kPointerEnded, &ScrollView::onRelease},
        {input::kTap, &ScrollView::onRelease},
    };
    for (const auto& [type, method] : handlers) {
        removeHandler(type);
        findHandler(type) =
            engine::makeClassInvocation<ScrollView, input::InputEvent*>(this, method, nullptr);
    }
    hooks_.runEveryFrame(
        engine::makeClassInvocation<ScrollView, float>(this, &ScrollView::update, 0.0f));
}

void ScrollView::setScrollPosition(float position) {
    const float view = viewHeight();
    const float low = -view * 0.5f;
    const float high = std::max(view, contentHeight() + endMargin) - view * 0.5f;
    scrollPosition_ = position < low ? low : (position >= high ? high : position);
    markDirty();
    scrollPositionChanged();
}

float ScrollView::restingEnd() {
    return std::max(0.0f, contentHeight() - viewHeight() + endMargin);
}

void ScrollView::onPress(input::InputEvent* event) {
    if (!verticalDrag) {
        return;
    }
    touchStart_ = {event->x, event->y};
    flingVelocity_ = 0.0f;
    scrollAtPress_ = scrollPosition_;
    autoScroll = false;
    // The speed of an earlier drag must not fling a press that is not dragged.
    dragVelocity_.start(event->y, event->time);
}

void ScrollView::onDrag(input::InputEvent* event) {
    if (!verticalDrag) {
        return;
    }
    const float moved = event->y - touchStart_.y;
    if (std::abs(moved) < deadZone) {
        return;
    }
    dragVelocity_.sample(event->y, event->time);
    const float target = scrollAtPress_ - moved;
    const float end = restingEnd();
    // Beyond either end the content follows at half speed.
    if (target < 0.0f) {
        setScrollPosition(target * 0.5f);
    } else if (target > end) {
        setScrollPosition(end + (target - end) * 0.5f);
    } else {
        setScrollPosition(target);
    }
}

void ScrollView::onRelease(input::InputEvent*) {
    if (!verticalDrag) {
        return;
    }
    const float end = restingEnd();
    if (scrollPosition_ < 0.0f) {
        springBack(0.0f);
    } else if (scrollPosition_ > end) {
        springBack(end);
    } else {
        flingVelocity_ = dragVelocity_.take();
    }
}

void ScrollView::update(float dt) {
    // A fling runs while it moves more than one unit a frame.
    const float threshold = 1.0f / dt;
    const float view = viewHeight();
    const float content = contentHeight();
    if (std::abs(flingVelocity_) > threshold) {
        setScrollPosition(scrollPosition_ + flingVelocity_ * dt);
        // It stops at once more than a quarter view past the top, or once the content's end
        // has come up to three quarters of the view.
        if (-view / 4.0f < scrollPosition_ &&
            scrollPosition_ < content + endMargin - 0.75f * view) {
            flingVelocity_ -= flingDecay * flingVelocity_ * dt;
        } else {
            flingVelocity_ = 0.0f;
        }
        if (std::abs(flingVelocity_) <= threshold) {
            flingVelocity_ = 0.0f;
            if (scrollPosition_ < -endMargin) {
                springBack(-endMargin);
            } else if (scrollPosition_ > content - view + endMargin) {
                springBack(content - view + endMargin);
            }
        }
        return;
    }
    if (autoScroll) {
        autoScrollTimer_ += dt;
        if (autoScrollTimer_ > rollDelay) {
            if (scrollPosition_ < content - view + endMargin) {
                setScrollPosition(scrollPosition_ + rollSpeed_ * dt);
            } else {
                autoScroll = false;
            }
        }
    }
}

}  // namespace vantrel::ui
