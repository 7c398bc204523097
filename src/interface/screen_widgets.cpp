#include "interface/screen_widgets.h"

#include <algorithm>

#include "elements/catalog/interface_widgets.h"
#include "engine/resources/resource_error.h"

std::vector<vantrel::ui::WidgetElement> screenWidgets(const std::string& interfaceFile) {
    std::vector<vantrel::ui::WidgetElement> widgets = vantrel::ui::interfaceWidgets(interfaceFile);
    for (const interface_widgets::Widget& required :
         interface_widgets::requiredWidgets(interfaceFile)) {
        // The scene finds the last widget of a name.
        const auto found = std::find_if(widgets.rbegin(), widgets.rend(), [&](const auto& widget) {
            return widget.style.name == required.name;
        });
        if (found == widgets.rend()) {
            throw vantrel::engine::ResourceError(
                vantrel::ui::missingWidgetReason(interfaceFile, required.name));
        }
        if (!interface_widgets::isOfType(found->type, required.type)) {
            throw vantrel::engine::ResourceError("The widget \"" + std::string(required.name) +
                                                 "\" of " + interfaceFile + " is not a <" +
                                                 std::string(required.type) + ">");
        }
    }
    return widgets;
}
