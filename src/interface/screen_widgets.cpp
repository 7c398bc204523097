/*
 * Reads an interface file and checks its widgets against the names the code asks for. It returns
 * the widgets, or throws with the reason for the first unmet one.
 */
#include "interface/screen_widgets.h"

#include "elements/catalog/interface_widgets.h"
#include "engine/resources/resource_error.h"
#include "ui/interface_file.h"

std::vector<vantrel::ui::WidgetElement> screenWidgets(const std::string& interfaceFile) {
    vantrel::ui::ScreenElements screen = vantrel::ui::readInterfaceFile(interfaceFile);
    const std::vector<std::string> unmet =
        interface_widgets::unmetWidgets(interfaceFile, screen.widgets);
    if (!unmet.empty()) {
        throw vantrel::engine::ResourceError(
            vantrel::ui::interfaceFileReason(interfaceFile, unmet.front()));
    }
    return std::move(screen.widgets);
}
