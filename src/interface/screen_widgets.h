#pragma once

#include <string>
#include <vector>

#include "ui/interface_elements.h"

// The widget elements of an interface file, judged as its scene's build and the code that works
// with its widgets would judge them, so that a screen which could not be shown is refused before
// it is needed. Throws vantrel::engine::ResourceError with the reason when the file is missing or
// malformed, when a widget names no image that its type shows, or when a widget that the code
// asks for by name (the interface widget table) is missing or of another type.
std::vector<vantrel::ui::WidgetElement> screenWidgets(const std::string& interfaceFile);
