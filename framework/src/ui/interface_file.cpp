/*
 * Reads one interface file from the engine's resources into its widget elements and turns a stop
 * of the read into an exception, so callers get either every widget of the file or an
 * engine::ResourceError.
 */
#include "ui/interface_file.h"

#include <tinyxml.h>

#include <span>
#include <string_view>

#include "engine/resources/resource_error.h"
#include "ui/custom_widget_factory.h"
#include "ui/ui_resources.h"
#include "ui/ui_style_archive.h"

namespace vantrel::ui {

ScreenElements readInterfaceFile(const std::string& interfaceFile) {
    TiXmlDocument document;
    loadXmlFile(findResource("xmlFileNameResourcePtr", interfaceFile), interfaceFile,
                "Interface file", document);
    const UIStyleArchive& archive = UIStyleArchive::instance();
    const CustomWidgetFactory* custom = archive.getCustomFactory();
    // Without a custom factory, only the toolkit's own element types count as widgets.
    ScreenElements screen =
        readScreen(document, archive.getSharedStyles(),
                   custom != nullptr ? custom->types() : std::span<const std::string_view>());
    // A partial result is never returned: any stop reason is prefixed with the file name and
    // thrown.
    if (screen.stop) {
        throw engine::ResourceError(interfaceFileReason(interfaceFile, *screen.stop));
    }
    return screen;
}

}  // namespace vantrel::ui
