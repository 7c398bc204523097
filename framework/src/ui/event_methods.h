#pragma once

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "engine/runtime/class_invocation.h"
#include "input/input_event.h"

namespace vantrel::ui {

template <class Widget>
using EventMethod = void (Widget::*)(input::InputEvent*);

// Hands each event type to one of the widget's own methods, in place of any handler the type
// had before.
template <class Widget>
void replaceHandlers(
    Widget& widget, std::initializer_list<
                        std::pair<input::InputEventType, std::type_identity_t<EventMethod<Widget>>>>
                        handlers) {
    for (const auto& [type, method] : handlers) {
        widget.removeHandler(type);
        widget.findHandler(type) =
            engine::makeClassInvocation<Widget, input::InputEvent*>(&widget, method, nullptr);
    }
}

}  // namespace vantrel::ui
