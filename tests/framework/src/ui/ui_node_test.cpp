/*
 * Tests how a UINode routes events to per-type handlers or to a default one, hands out handler
 * slots by reference, owns its handlers, and takes placement from a style. Events are fired
 * through fireEvent with only their type set. RecordingHandler logs the handler's name with the
 * numeric type, so the expected logs read kTap as 0, kPointerMoved as 2 and kPointerEnded as 3.
 */
#include "ui/ui_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/input_event.h"
#include "ui/ui_style.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

// Writes "<name> <event type>" for each event it is given.
class RecordingHandler final : public engine::ParameterizedInvocation<input::InputEvent*> {
  public:
    RecordingHandler(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void invoke(input::InputEvent* event) override {
        log_.push_back(name_ + " " + std::to_string(event->type));
    }

  private:
    // A reference: the log must outlive every handler that writes to it.
    std::vector<std::string>& log_;
    std::string name_;
};

void fire(UINode& node, std::uint32_t type) {
    // Only the type is set, because the handlers here read nothing else.
    input::InputEvent event;
    event.type = type;
    node.fireEvent(&event);
}

TEST(UINodeTest, EventsGoToTheirTypesHandlerElseToTheDefaultOne) {
    std::vector<std::string> log;
    UINode node;
    fire(node, input::kTap);
    EXPECT_TRUE(log.empty()) << "no handler at all: the event is dropped";

    node.findHandler(input::kTap) = std::make_shared<RecordingHandler>(log, "tap");
    node.setDefaultHandler(std::make_shared<RecordingHandler>(log, "default"));
    fire(node, input::kTap);
    fire(node, input::kPointerMoved);
    // Once its slot is removed, a tap falls to the default handler; removing kKey, which never had
    // a handler, changes nothing.
    node.removeHandler(input::kTap);
    node.removeHandler(input::kKey);
    fire(node, input::kTap);
    EXPECT_EQ(log, (std::vector<std::string>{"tap 0", "default 2", "default 0"}));
}

TEST(UINodeTest, FindHandlerMakesAnEmptySlotThatTheCallerFills) {
    std::vector<std::string> log;
    UINode node;
    // Asking for a type with no handler creates an empty slot, and later calls return that same
    // slot, as the address check shows.
    UINode::Handler& slot = node.findHandler(input::kPointerEnded);
    EXPECT_EQ(slot, nullptr);
    slot = std::make_shared<RecordingHandler>(log, "first");
    EXPECT_EQ(&node.findHandler(input::kPointerEnded), &slot);
    // Storing into the slot again replaces the handler.
    node.findHandler(input::kPointerEnded) = std::make_shared<RecordingHandler>(log, "second");
    fire(node, input::kPointerEnded);
    EXPECT_EQ(log, (std::vector<std::string>{"second 3"}));
}

TEST(UINodeTest, HandlersDieWithTheNode) {
    std::vector<std::string> log;
    auto handler = std::make_shared<RecordingHandler>(log, "h");
    // The weak pointer expires only once every shared reference is gone.
    const std::weak_ptr<RecordingHandler> watch = handler;
    {
        UINode node;
        node.setDefaultHandler(handler);
        // The node now holds the only two references, as default and as tap handler, so leaving
        // the scope releases the handler.
        node.findHandler(input::kTap) = std::move(handler);
    }
    EXPECT_TRUE(watch.expired());
}

using test::styleOf;

TEST(UINodeTest, PlacementTakesPositionAlwaysAndTheRestWhenGiven) {
    const UINode placed(styleOf(R"(<e x="10" y="20" zIndex="1.5" angle="45" opacity="0.5"/>)"));
    EXPECT_EQ(placed.getPosition(), (engine::Point{10.0f, 20.0f}));
    EXPECT_EQ(placed.getZ(), 1.5f);
    EXPECT_EQ(placed.getAngle(), 45.0f);
    EXPECT_EQ(placed.getOpacity(), 0.5f);

    // Width, height and colour are each widget's own business.
    const UINode plain(styleOf(R"(<e width="40" color="1, 2, 3, 4"/>)"));
    EXPECT_EQ(plain.getPosition(), (engine::Point{0.0f, 0.0f}));
    EXPECT_EQ(plain.getZ(), 0.0f);
    EXPECT_EQ(plain.getOpacity(), 1.0f);
    // A colour given in the style still leaves the node's own colour at 0.
    EXPECT_EQ(plain.getColor(), 0u);
}

}  // namespace
}  // namespace vantrel::ui
