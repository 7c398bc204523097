#include "interface/touch_indicator.h"

#include "graphics/texture.h"
#include "input/input_event.h"
#include "input/input_event_pool.h"
#include "input/input_event_queue.h"

namespace {

float imageWidth(const std::shared_ptr<vantrel::graphics::Texture>& texture) {
    return texture ? texture->imageWidth : 0.0f;
}

float imageHeight(const std::shared_ptr<vantrel::graphics::Texture>& texture) {
    return texture ? texture->imageHeight : 0.0f;
}

}  // namespace

TouchIndicator::TouchIndicator(std::shared_ptr<vantrel::graphics::Texture> texture)
    : Sprite(imageWidth(texture), imageHeight(texture), imageWidth(texture), imageHeight(texture),
             texture) {}

TouchIndicator::~TouchIndicator() {
    shown_ = false;
}

void TouchIndicator::setShown(bool shown) {
    if (shown && !shown_) {
        // The sprite places its corners only while it draws with a changed transform; hidden, it
        // skipped that.
        markDirty();
    }
    shown_ = shown;
}

void TouchIndicator::draw(const vantrel::math::Rect& area) {
    // A NaN position counts as a move.
    const bool moved = !(getX() == lastX_) || !(getY() == lastY_);
    vantrel::input::InputEvent* event =
        moved && shown_ ? vantrel::input::InputEventPool::allocate() : nullptr;
    // A pool with nothing left to give loses this report; the next draw reports the move.
    if (event != nullptr) {
        event->type = vantrel::input::kTouchIndicator;
        event->x = getX();
        event->y = getY();
        // Filled before the event is queued, so the queue never holds a half-made report.
        event->previousX = lastX_;
        event->previousY = lastY_;
        event->key = 0;
        event->next = nullptr;
        event->pointerId = -1;
        vantrel::input::InputEventQueue::instance().push(event);
        lastX_ = getX();
        lastY_ = getY();
    }
    Node::draw(area);
}

void TouchIndicator::drawSelf() {
    if (shown_) {
        Sprite::drawSelf();
    }
}
