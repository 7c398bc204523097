#pragma once

#include <memory>
#include <string>

#include "ui/button.h"

class InGameUi;

// One icon of the player's stock: pressed and dragged right past its own edge, it creates an
// apparatus of its type where it is released. While the press lasts a half-transparent copy of
// the icon follows the pointer. A quick click creates nothing.
class AlembicIcon final : public vantrel::ui::Button {
  public:
    AlembicIcon(std::string typeName, std::shared_ptr<vantrel::graphics::Texture> texture);

    // The interface that hands out the apparatus; set before the icon is shown.
    void setInGameUi(InGameUi* ui) { ui_ = ui; }
    const std::string& getTypeName() const { return typeName_; }

    void drawSelf() override;

  private:
    void onPointerBegan(vantrel::input::InputEvent* event);
    void onPointerMoved(vantrel::input::InputEvent* event);
    void onPointerEnded(vantrel::input::InputEvent* event);
    void onOtherEvent(vantrel::input::InputEvent* event);

    float pointerX_ = 0.0f;
    float pointerY_ = 0.0f;
    InGameUi* ui_ = nullptr;
    std::string typeName_;
};
