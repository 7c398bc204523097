/*
 * Runs one interface screen. Activating centres the root over the logical screen, attaches it and
 * builds the widgets read from the interface file; deactivating deletes them and forgets the names
 * and the capture. A press goes to the widget under the pointer, and the moves, ends and taps that
 * follow go to that captured widget through a weak reference. Named widgets are looked up through
 * weak references too.
 */
#include "ui/ui_scene.h"

#include <memory>
#include <vector>

#include "engine/resources/resource_error.h"
#include "input/input_event.h"
#include "logging/assertion.h"
#include "logging/log.h"
#include "platform/linux/display_mode.h"
#include "ui/interface_file.h"
#include "ui/ui_node.h"
#include "ui/ui_style.h"
#include "ui/ui_style_archive.h"
#include "ui/widgets_factory.h"

namespace vantrel::ui {
namespace {

platform::Size logicalScreenSize() {
    return {platform::currentDisplayMode.width, platform::currentDisplayMode.height};
}

}  // namespace

UIScene::UIScene(std::string interfaceFile)
    : uiRoot_(this), interfaceFile_(std::move(interfaceFile)) {}

UIScene::~UIScene() {
    names_.clear();
}

void UIScene::activate() {
    const UIStyleArchive& archive = UIStyleArchive::instance();
    const platform::Size screen = logicalScreenSize();
    // Centres the design area: a 1920 x 1080 screen with a 1280 x 720 design places the root at
    // (320, 180).
    uiRoot_.setPosition((screen.width - archive.getDesignWidth()) * 0.5f,
                        (screen.height - archive.getDesignHeight()) * 0.5f);
    getRoot().addChild(&uiRoot_);

    Scene::activate();
    // Each activation starts with no captured widget.
    capturedWidget_.reset();
    loadXml();
}

void UIScene::deactivate() {
    // The children are deleted before the root is detached; uiRoot_ is a member, so it is removed
    // from its parent, not destroyed.
    uiRoot_.deleteChildren();
    uiRoot_.removeFromParent();
    Scene::deactivate();
    // The captured widget went with the tree.
    capturedWidget_.reset();
    names_.clear();
}

bool UIScene::consumesEvent(const input::InputEvent*, engine::Node*) const {
    return true;
}

void UIScene::draw() {
    const platform::Size screen = logicalScreenSize();
    getRoot().draw({0.0f, 0.0f, screen.width, screen.height});
}

void UIScene::update(double) {}

engine::Point UIScene::screenToWorld(const engine::Point& screen) const {
    return screen;
}

engine::Point UIScene::worldToScreen(const engine::Point& world) const {
    return world;
}

void UIScene::handleInputEvent(input::InputEvent* event) {
    switch (event->type) {
        case input::kPointerBegan:
        case input::kDoubleClick: {
            UINode* widget = widgetAt(*event);
            // A press on nothing clears the capture, so the moves and ends that follow reach no
            // widget.
            capturedWidget_ =
                widget != nullptr ? widget->getWeakReference() : std::weak_ptr<UINode>();
            if (widget != nullptr) {
                widget->fireEvent(event);
            }
            break;
        }
        case input::kTap:
        case input::kPointerMoved:
        case input::kPointerEnded:
            // Follow-up events reach only the widget that the press captured; when nothing is
            // captured they are dropped.
            if (UINode* widget = getCapturedWidget()) {
                widget->fireEvent(event);
            }
            break;
        case input::kHover:
            // Hover is hit-tested afresh each time and never changes the capture.
            if (UINode* widget = widgetAt(*event)) {
                widget->fireEvent(event);
            }
            break;
        default:
            break;
    }
}

UINode* UIScene::widgetAt(const input::InputEvent& event) {
    // Only widgets take events; another node that answers the hit test captures nothing.
    return dynamic_cast<UINode*>(uiRoot_.hitTest({event.x, event.y}, 0.0f));
}

UINode* UIScene::getElement(std::string_view name) const {
    const auto found = names_.find(name);
    // A name whose widget has been destroyed gives null, just as an unknown name does.
    return found != names_.end() ? found->second.lock().get() : nullptr;
}

UINode& UIScene::requireElement(std::string_view name) const {
    if (UINode* found = getElement(name)) {
        return *found;
    }
    throw engine::ResourceError(interfaceFileReason(interfaceFile_, missingWidgetReason(name)));
}

void UIScene::throwWrongKind(std::string_view name, std::string_view type) const {
    throw engine::ResourceError(interfaceFileReason(interfaceFile_, wrongKindReason(name, type)));
}

void UIScene::loadXml() {
    const ScreenElements screen = readInterfaceFile(interfaceFile_);
    for (const std::string& skipped : screen.skipped) {
        VANTREL_LOG(logERROR) << interfaceFileReason(interfaceFile_, skipped);
    }
    // Each widget is read after the one it is built under.
    std::vector<UINode*> built;
    built.reserve(screen.widgets.size());
    for (const WidgetElement& element : screen.widgets) {
        // Parent indices point back to earlier entries, so built[*element.parent] already exists;
        // an element without a parent goes under the root.
        engine::Node& parent =
            element.parent ? *built[*element.parent] : static_cast<engine::Node&>(uiRoot_);
        built.push_back(&buildWidget(element, parent));
    }
}

UINode& UIScene::buildWidget(const WidgetElement& element, engine::Node& parent) {
    UIStyle style = element.style;
    if (styleHook_ != nullptr) {
        // The hook may change the copied style for each type before the factory sees it; the
        // element's own style stays untouched.
        styleHook_(style, element.type, *this);
    }
    std::unique_ptr<UINode> made = WidgetsFactory::create(element.type, style, *this);
    VANTREL_ASSERT(made != nullptr && "a widget factory makes every type it lists");
    UINode* widget = parent.addChild(std::move(made));
    // An empty name is not registered, and a repeated name refers to the last widget built with
    // it.
    if (style.has(kName) && !style.name.empty()) {
        names_[style.name] = widget->getWeakReference();
    }
    return *widget;
}

}  // namespace vantrel::ui
