#pragma once

#include <utility>

struct _XDisplay;

namespace vantrel::platform {

// The pointer moved from an X connection of the test's own, as a player's hand would move it:
// the server reports the motion to the window under it like any other. Xlib stays out of the
// header, whose macros clash with the test framework's names.
class PointerHand {
  public:
    PointerHand();
    PointerHand(const PointerHand&) = delete;
    PointerHand& operator=(const PointerHand&) = delete;
    ~PointerHand();

    bool opened() const { return display_ != nullptr; }
    // To (x, y) of the screen, once the server has done it.
    void moveTo(int x, int y);
    std::pair<int, int> position() const;

  private:
    _XDisplay* display_;
};

}  // namespace vantrel::platform
