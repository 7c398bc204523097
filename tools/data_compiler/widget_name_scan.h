#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data_compiler/code_tokens.h"

namespace quillmere::data {

// The calls through which code asks a scene for widgets by name.
using WidgetLookups = std::set<std::string, std::less<>>;

// The scene's own (vantrel::ui::UIScene::requireElement and requireElementOf), which every other
// lookup of the game hands its name on to.
WidgetLookups sceneLookups();

// The functions and lambdas that one source file's code defines which hand their first parameter
// on to one of `lookups` as the name it asks for: the parameter itself, an item of it, or the
// variable of a range-for over it. Each is a lookup too, of a name or of a list of names.
WidgetLookups lookupsHandedOn(const std::vector<Token>& code, const WidgetLookups& lookups);

// The widget names that one source file's code gives `lookups` as their first argument, as far as
// its text shows them: a literal, a constant of the file, an item of an array of the file (all of
// it, or a braced list, for a lookup of a list), the variable of a range-for over a list or an
// array of such names, or such names joined with "+". A name the code makes otherwise is not
// known here.
std::vector<std::string> widgetNames(const std::vector<Token>& code, const WidgetLookups& lookups);

}  // namespace quillmere::data
