#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vantrel::ui {

class UINode;
class UIScene;
struct UIStyle;

// How the game adds widget types to the vocabulary of the interface files: the toolkit hands it
// every element type it does not know itself.
class CustomWidgetFactory {
  public:
    virtual ~CustomWidgetFactory() = default;

    // The element types it makes, so that the scene and every reader of interface files know
    // which elements are widgets before any is built (readScreen).
    virtual std::span<const std::string_view> types() const = 0;

    // A new widget for the element type and its resolved style, or null for a type it does not
    // make. The scene is the one being built.
    virtual std::unique_ptr<UINode> create(const std::string& type, const UIStyle& style,
                                           UIScene& scene) = 0;
};

}  // namespace vantrel::ui
