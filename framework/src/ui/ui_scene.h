#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/replacement_allocator.h"
#include "engine/scene_graph/scene.h"
#include "graphics/texture_options.h"
#include "ui/ui_resources.h"
#include "ui/ui_root.h"

namespace vantrel::ui {

class UINode;
struct UIStyle;
struct WidgetElement;

// The scene of an interface screen. Each activation builds its widget tree anew from its
// interface file, centred on the logical screen by the design size; deactivation deletes it.
// Widgets are found by their "name" attribute. A press captures the widget under the pointer,
// and the tap, moves and release that follow go to that widget wherever the pointer is.
//
// An interface file has a root element (any tag) whose "Styles" children give the scene's own
// styles for the "Elements" after them, and whose "Elements" children are the top-level
// widgets, each with its child widgets nested in it. A widget element's tag is its type, its
// attributes are those of UIStyle plus "style", the name of a style to start from: the scene's
// own, else a shared one. The scene builds what readInterfaceFile reads of it, the reader that
// judges screens before they are shown too.
class UIScene : public engine::Scene {
  public:
    // Called with each element's resolved style, its tag and the scene, before its widget is
    // made; it may change the style.
    using StyleHook = void (*)(UIStyle& style, const std::string& type, UIScene& scene);

    explicit UIScene(std::string interfaceFile);
    ~UIScene() override;

    // Places the interface root, then builds the widget tree; an element of no widget type is
    // skipped with its children and logged. An interface file that cannot be read, or a widget
    // that cannot be built, throws engine::ResourceError with the reason.
    void activate() override;
    // Deletes the widgets and every other node under the scene's root, and drops the
    // animations and per-frame callbacks.
    void deactivate() override;
    // An interface scene keeps every event from the states beneath it.
    bool consumesEvent(const input::InputEvent* event, engine::Node* capturedWidget) const override;
    // The scene's root over the whole logical screen.
    void draw() override;
    void update(double dt) override;
    // An interface has no world: points stay as they are.
    engine::Point screenToWorld(const engine::Point& screen) const override;
    engine::Point worldToScreen(const engine::Point& world) const override;
    // Presses (1) and double clicks (9) capture the widget under the pointer and go to it; taps
    // (0), moves (2) and releases (3) go to the captured widget; hovers (12) go to the widget
    // under the pointer without capturing it. Other types are dropped.
    void handleInputEvent(input::InputEvent* event) override;

    // The widget of that name in the last build, or null; null too once that widget is gone. A
    // later widget of the same name hides an earlier one.
    UINode* getElement(std::string_view name) const;
    // The widget of that name in the last build; one the interface file lacks throws
    // engine::ResourceError naming the file and the widget (missingWidgetReason).
    UINode& requireElement(std::string_view name) const;
    // The same, and one of another kind than Kind, the class of the element type `type`
    // ("image"), throws too (wrongKindReason).
    template <class Kind>
    Kind& requireElementOf(std::string_view name, std::string_view type) const {
        if (auto* found = dynamic_cast<Kind*>(&requireElement(name))) {
            return *found;
        }
        throwWrongKind(name, type);
    }
    // The widget the last press or double click hit, or null; null too once that widget is
    // gone, even when its own handler deleted it.
    UINode* getCapturedWidget() const { return capturedWidget_.lock().get(); }
    // Later taps, moves and releases of the press go nowhere.
    void clearCapturedWidget() { capturedWidget_.reset(); }

    UIRoot& getUIRoot() { return uiRoot_; }
    const std::string& getInterfaceFile() const { return interfaceFile_; }
    // The scene's widgets load their images with these.
    const graphics::TextureOptions& getTextureOptions() const { return interfaceTextureOptions; }
    // Set before activate.
    void setStyleHook(StyleHook hook) { styleHook_ = hook; }

  private:
    // Weak, so that a widget that deletes itself leaves no dangling name behind.
    using NameMap =
        std::map<std::string, std::weak_ptr<UINode>, std::less<>,
                 ReplacementAllocator<std::pair<const std::string, std::weak_ptr<UINode>>>>;

    void loadXml();
    [[noreturn]] void throwWrongKind(std::string_view name, std::string_view type) const;
    // Makes the element's widget under the parent, after the style hook, and names it.
    UINode& buildWidget(const WidgetElement& element, engine::Node& parent);
    UINode* widgetAt(const input::InputEvent& event);

    UIRoot uiRoot_;
    StyleHook styleHook_ = nullptr;
    std::string interfaceFile_;
    NameMap names_;
    std::weak_ptr<UINode> capturedWidget_;
};

}  // namespace vantrel::ui
