#pragma once

#include <optional>
#include <string>

#include "data_compiler/code_references.h"

namespace quillmere::data {

// Why a widget that a game source asks for by name breaks the interface widget table, which the
// loading page and the data check judge screens by: the table does not list it for an interface
// file the source asks, or no file is tied to the source in the table of asking sources, by which
// the game builds its screens' scenes too (elements/catalog/asking_sources.h). None when it is
// listed.
std::optional<std::string> unlistedWidgetFault(const CodeReference& widget);

}  // namespace quillmere::data
