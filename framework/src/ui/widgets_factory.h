#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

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

    // "button", "image", "label", "slider", "stretchedimage" and "text" are the toolkit's; any
    // other type goes to the game's custom factory, whose answer (null included) is returned.
    // Without a custom factory an unknown type stops in the assertion "false && \"invalid object
    // type?\"".
    static std::unique_ptr<UINode> create(const std::string& type, const UIStyle& style,
                                          UIScene& scene);
};

}  // namespace vantrel::ui
