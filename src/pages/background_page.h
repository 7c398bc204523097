#pragma once

#include <memory>
#include <string>

#include "pages/menu_scene.h"

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace tav::scenes {

// The backdrop under every menu: the image "bg" of its file, stretched over the whole logical
// screen whatever its size. It never keeps an event from the pages above or beneath it.
class BackgroundPage final : public MenuScene {
  public:
    using MenuScene::MenuScene;

    void activate() override;
    void draw() override;
    bool consumesEvent(const vantrel::input::InputEvent* event,
                       vantrel::engine::Node* capturedWidget) const override;

  private:
    std::shared_ptr<vantrel::graphics::Texture> backdrop_;
};

}  // namespace tav::scenes
