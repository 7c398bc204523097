#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene_graph/point.h"
#include "ui/button.h"

namespace vantrel::ui {
class UIScene;
}  // namespace vantrel::ui

// One icon of the player's stock: pressed and dragged right past its own edge, it creates an
// apparatus of its type where it is released. While the press lasts a half-transparent copy of
// the icon follows the pointer. A quick click creates nothing.
class AlembicIcon final : public vantrel::ui::Button {
  public:
    // Asks the interface for an apparatus of the type where the pointer let go (screen units).
    using TakeAlembic =
        std::function<void(const std::string& type, const vantrel::engine::Point& screen)>;

    AlembicIcon(std::string typeName, std::shared_ptr<vantrel::graphics::Texture> texture);

    // The interface the icon hangs in, which holds its pointer capture, and how it hands out
    // the apparatus; set before the icon is shown. The interface owns the icon, so both outlive
    // it.
    void setInGameUi(vantrel::ui::UIScene* ui, TakeAlembic take) {
        ui_ = ui;
        take_ = std::move(take);
    }
    const std::string& getTypeName() const { return typeName_; }
    // The press ends with nothing handed out and no copy following the pointer.
    void cancelDrag() { setPressed(false); }

    void drawSelf() override;

  private:
    void onPointerBegan(vantrel::input::InputEvent* event);
    void onPointerMoved(vantrel::input::InputEvent* event);
    void onPointerEnded(vantrel::input::InputEvent* event);
    void onOtherEvent(vantrel::input::InputEvent* event);

    float pointerX_ = 0.0f;
    float pointerY_ = 0.0f;
    vantrel::ui::UIScene* ui_ = nullptr;
    TakeAlembic take_;
    std::string typeName_;
};
