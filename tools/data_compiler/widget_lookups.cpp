/*
 * Checks a widget that a game source asks for by name against the interface widget table, through
 * every interface file tied to that source. It reports the first file that does not list the name.
 */
#include "data_compiler/widget_lookups.h"

#include "elements/catalog/asking_sources.h"
#include "elements/catalog/interface_widgets.h"

namespace quillmere::data {

std::optional<std::string> unlistedWidgetFault(const CodeReference& widget) {
    const std::vector<std::string_view> files = interface_widgets::filesAskedBy(widget.source);
    // A source tied to no file is its own fault, since the loop below would otherwise find nothing
    // to refuse.
    if (files.empty()) {
        return "asks for the widget \"" + widget.name +
               "\" by name, but no interface file is tied to this source in "
               "src/elements/catalog/asking_sources.cpp";
    }
    for (const std::string_view file : files) {
        if (!interface_widgets::isListed(file, widget.name)) {
            return "asks " + std::string(file) + " for the widget \"" + widget.name +
                   "\", which the interface widget table does not list there";
        }
    }
    return std::nullopt;
}

}  // namespace quillmere::data
