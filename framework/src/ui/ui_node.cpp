#include "ui/ui_node.h"

#include "input/input_event.h"
#include "ui/ui_style.h"

namespace vantrel::ui {

UINode::UINode(const UIStyle& style) {
    setPosition(style.x, style.y);
    if (style.has(kZIndex)) {
        setZ(style.zIndex);
    }
    if (style.has(kAngle)) {
        setAngle(style.angle);
    }
    if (style.has(kOpacity)) {
        setOpacity(style.opacity);
    }
}

UINode::~UINode() = default;

UINode::Handler& UINode::findHandler(std::uint32_t type) {
    return handlers_[type];
}

void UINode::removeHandler(std::uint32_t type) {
    handlers_.erase(type);
}

void UINode::fireEvent(input::InputEvent* event) {
    const auto slot = handlers_.find(event->type);
    // A copy, so that a handler which replaces itself finishes its call.
    const Handler handler = slot != handlers_.end() ? slot->second : defaultHandler_;
    if (handler) {
        handler->invoke(event);
    }
}

std::weak_ptr<UINode> UINode::getWeakReference() {
    if (!self_.node) {
        // Owns nothing: the widget's owner deletes it, and the reference expires with it.
        self_.node = std::shared_ptr<UINode>(this, [](UINode*) {});
    }
    return self_.node;
}

}  // namespace vantrel::ui
