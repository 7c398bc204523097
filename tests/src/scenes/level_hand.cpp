/*
 * Gives the EventLog widget a default handler that records each event it receives: the type is
 * appended to types and a full copy is kept as last, so tests can read back what the level sent.
 * screenEvent fills only the type, position and previous position. updateTransforms walks a
 * subtree depth first, each parent before its children.
 */
#include "level_hand.h"

#include "engine/runtime/invocation.h"

namespace quillmere::test {
namespace {

class Recorder final
    : public vantrel::engine::ParameterizedInvocation<vantrel::input::InputEvent*> {
  public:
    explicit Recorder(EventLog& log) : log_(log) {}
    void invoke(vantrel::input::InputEvent* event) override {
        log_.types.push_back(event->type);
        log_.last = *event;
    }

  private:
    EventLog& log_;
};

}  // namespace

EventLog::EventLog() {
    setDefaultHandler(std::make_shared<Recorder>(*this));
}

vantrel::input::InputEvent screenEvent(std::uint32_t type, float x, float y, float previousX,
                                       float previousY) {
    vantrel::input::InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.previousX = previousX;
    event.previousY = previousY;
    return event;
}

void updateTransforms(vantrel::engine::Node& node) {
    node.markDirty();
    node.updateTransform();
    for (vantrel::engine::Node* child = node.getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        updateTransforms(*child);
    }
}

}  // namespace quillmere::test
