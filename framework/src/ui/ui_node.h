#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "common/replacement_allocator.h"
#include "engine/runtime/invocation.h"
#include "engine/scene_graph/node.h"

namespace vantrel::input {
struct InputEvent;
}  // namespace vantrel::input

namespace vantrel::ui {

struct UIStyle;

// The base of every widget: a node with a handler per input event type, so that the scene that
// builds a widget can attach behaviour to it without subclassing it. The node owns its
// handlers. Widgets come from the small-object allocator, like every node.
class UINode : public engine::Node {
  public:
    using Handler = std::shared_ptr<engine::ParameterizedInvocation<input::InputEvent*>>;

    UINode() = default;
    // Placed from the style: its position (0, 0 when not given) always, its z order, angle and
    // opacity when given; the z order re-sorts the node among its siblings.
    explicit UINode(const UIStyle& style);
    ~UINode() override;

    // The slot of the type, made empty when the type has none; the caller stores the handler.
    virtual Handler& findHandler(std::uint32_t type);
    // Drops the type's handler and slot, when there is one.
    void removeHandler(std::uint32_t type);
    // Receives the events of every type that has no slot.
    void setDefaultHandler(Handler handler) { defaultHandler_ = std::move(handler); }

    // Calls the handler of the event's type when the type has a slot, else the default handler
    // when there is one; the event is dropped otherwise.
    void fireEvent(input::InputEvent* event);

    // Expires when the widget is destroyed, for those that refer to it without owning it.
    std::weak_ptr<UINode> getWeakReference();

  private:
    // Refers to this widget without owning it; a copied widget has a reference of its own.
    struct SelfReference {
        SelfReference() = default;
        SelfReference(const SelfReference&) {}
        SelfReference& operator=(const SelfReference&) { return *this; }
        std::shared_ptr<UINode> node;
    };

    using HandlerMap = std::map<std::uint32_t, Handler, std::less<>,
                                ReplacementAllocator<std::pair<const std::uint32_t, Handler>>>;

    HandlerMap handlers_;
    Handler defaultHandler_;
    SelfReference self_;
};

}  // namespace vantrel::ui
