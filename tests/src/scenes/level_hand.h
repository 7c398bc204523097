#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene_graph/node.h"
#include "input/input_event.h"
#include "scenes/level_widgets.h"
#include "ui/ui_node.h"

namespace quillmere::test {

// A widget that keeps the types of the events it was given, and the point of the last.
class EventLog final : public vantrel::ui::UINode {
  public:
    EventLog();
    std::vector<std::uint32_t> types;
    vantrel::input::InputEvent last;
};

// A selection ring that only records what the level does with it.
class FakeSelection final : public ApparatusSelection {
  public:
    void attach(Alembic* apparatus) override {
        held = apparatus;
        ++attachments;
    }
    Alembic* getAlembic() const override { return held; }
    void turnIndicator(float degrees) override { indicator += degrees; }
    vantrel::ui::UINode& widget() override { return ring; }

    Alembic* held = nullptr;
    int attachments = 0;
    float indicator = 0.0f;
    EventLog ring;
};

class FakePopup final : public BonusPopup {
  public:
    void show(std::uint8_t kind, const std::u16string& text) override {
        kinds.push_back(kind);
        texts.push_back(text);
    }
    vantrel::engine::Node& node() override { return popup; }

    std::vector<std::uint8_t> kinds;
    std::vector<std::u16string> texts;
    vantrel::engine::Node popup;
};

class FakeClock final : public LevelClock {
  public:
    void stopTicking() override { ++stops; }
    void restartClock() override { ++restarts; }
    vantrel::engine::Node& root() override { return widgets; }

    int stops = 0;
    int restarts = 0;
    vantrel::engine::Node widgets;
};

// An event as the window glue makes it, in screen units.
vantrel::input::InputEvent screenEvent(std::uint32_t type, float x, float y, float previousX = 0.0f,
                                       float previousY = 0.0f);

// Every matrix of the subtree brought up to date, as drawing would.
void updateTransforms(vantrel::engine::Node& node);

}  // namespace quillmere::test
