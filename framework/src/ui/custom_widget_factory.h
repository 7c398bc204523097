#pragma once

#include <memory>
#include <string>

namespace vantrel::ui {

class UINode;
class UIScene;
struct UIStyle;

// How the game adds widget types to the vocabulary of the interface files: the toolkit hands it
// every element type it does not know itself.
class CustomWidgetFactory {
  public:
    virtual ~CustomWidgetFactory() = default;

    // A new widget for the element type and its resolved style, or null for a type the game
    // does not know either. The scene is the one being built.
    virtual std::unique_ptr<UINode> create(const std::string& type, const UIStyle& style,
                                           UIScene& scene) = 0;
};

}  // namespace vantrel::ui
