#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ui/ui_style.h"

namespace vantrel::ui {

class UINode;
class UIScene;
struct UIStyle;

// Makes the widget of an element of an interface file from its type (the element's tag,
// case-sensitive) and its resolved style.
class WidgetsFactory {
  public:
    // The element types the toolkit makes itself.
    static constexpr std::array<std::string_view, 6> types = {"button", "image",          "label",
                                                              "slider", "stretchedimage", "text"};

    // The images that a widget of the toolkit's type shows, which its style must name: a
    // slider's track ("texture") and knob ("texture2"), the texture of an image or a button.
    static constexpr std::span<const StyleAttribute> imagesShown(std::string_view type) {
        if (type == "slider") {
            return trackAndKnob;
        }
        if (type == "image" || type == "stretchedimage" || type == "button") {
            return std::span(trackAndKnob).first(1);
        }
        return {};
    }

    // "button", "image", "label", "slider", "stretchedimage" and "text" are the toolkit's; any
    // other type goes to the game's custom factory, whose answer (null included) is returned.
    // Without a custom factory an unknown type stops in the assertion "false && \"invalid object
    // type?\"".
    static std::unique_ptr<UINode> create(const std::string& type, const UIStyle& style,
                                          UIScene& scene);

  private:
    static constexpr std::array<StyleAttribute, 2> trackAndKnob = {kTexture, kTexture2};
};

}  // namespace vantrel::ui
