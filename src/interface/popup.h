#pragma once

#include <memory>
#include <utility>

#include "ui/ui_node.h"

// A widget that keeps one shared object, of any type, alive for as long as it stands in the
// tree.
class Popup final : public vantrel::ui::UINode {
  public:
    explicit Popup(std::shared_ptr<void> held) : held_(std::move(held)) {}

    const std::shared_ptr<void>& getHeld() const { return held_; }

  private:
    std::shared_ptr<void> held_;
};
