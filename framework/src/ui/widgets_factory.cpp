/*
 * Turns an element's type and resolved style into a widget. The six toolkit types are matched by
 * exact string comparison, in a fixed order, and each is built from the style and, except for a
 * label, the scene it will live in. Any other type goes to the custom factory held by the style
 * archive, when one is set.
 */
#include "ui/widgets_factory.h"

#include "logging/assertion.h"
#include "logging/log.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/slider.h"
#include "ui/text.h"
#include "ui/ui_scene.h"
#include "ui/ui_style_archive.h"

namespace vantrel::ui {

std::unique_ptr<UINode> WidgetsFactory::create(const std::string& type, const UIStyle& style,
                                               UIScene& scene) {
    if (type == "button") {
        return std::make_unique<Button>(style, scene);
    }
    if (type == "image") {
        return std::make_unique<Image>(style, scene);
    }
    if (type == "label") {
        return std::make_unique<Label>(style);
    }
    if (type == "slider") {
        return std::make_unique<Slider>(style, scene);
    }
    if (type == "text") {
        return std::make_unique<Text>(style, scene);
    }
    if (type == "stretchedimage") {
        return std::make_unique<StretchedImage>(style, scene);
    }
    // The custom factory is asked only after every toolkit type has failed to match, so it cannot
    // replace a toolkit widget.
    if (CustomWidgetFactory* custom = UIStyleArchive::instance().getCustomFactory()) {
        return custom->create(type, style, scene);
    }
    // The log names the interface file so that the bad element can be found.
    VANTREL_LOG(logERROR) << "Unknown widget type <" << type << "> in " << scene.getInterfaceFile();
    VANTREL_ASSERT(false && "invalid object type?");
}

}  // namespace vantrel::ui
