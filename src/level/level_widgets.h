#pragma once

#include <cstdint>
#include <string>

class Alembic;

namespace vantrel::engine {
class Node;
}
namespace vantrel::ui {
class UINode;
}

// What the level asks of the widgets the in-level interface puts over it. The interface owns
// them and hands them to the level scene, which only refers to them while it runs.

// The ring around the apparatus the player holds.
class ApparatusSelection {
  public:
    virtual ~ApparatusSelection() = default;
    // Around the apparatus; hidden and holding nothing for null.
    virtual void attach(Alembic* apparatus) = 0;
    virtual Alembic* getAlembic() const = 0;
    // The rotation indicator turns along with the apparatus the keys turn.
    virtual void turnIndicator(float degrees) = 0;
    // The widget that takes the pointer while it drags the apparatus.
    virtual vantrel::ui::UINode& widget() = 0;
    // A move or turn that will see no release is undone: the apparatus goes back to where the
    // press found it and is judged there.
    virtual void cancelDrag() = 0;
    // Every frame: follows the apparatus and the camera's zoom.
    virtual void update() = 0;
};

// The popup that slides down with a bonus text.
class BonusPopup {
  public:
    virtual ~BonusPopup() = default;
    // Kind 0 good news, 1 bad; the text is laid out and centred on the popup.
    virtual void show(std::uint8_t kind, const std::u16string& text) = 0;
    // The node the level moves and fades.
    virtual vantrel::engine::Node& node() = 0;
};

// The stock and clock panel's part in the level's life.
class LevelClock {
  public:
    virtual ~LevelClock() = default;
    // Every target is full: the ticking stops.
    virtual void stopTicking() = 0;
    // The level starts again: the ticking plays (if it stopped) and the full par time is left.
    virtual void restartClock() = 0;
    // The interface's widget root, which fades out at the end of the level.
    virtual vantrel::engine::Node& root() = 0;
    // One apparatus of the type back in the stock.
    virtual void addAlembic(const std::string& type) = 0;
};
