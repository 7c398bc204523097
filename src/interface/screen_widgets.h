#pragma once

#include <string>
#include <vector>

#include "ui/interface_elements.h"

// The widget elements of an interface file as its scene builds them, judged as the code that works
// with its widgets would judge them, so that a screen which could not be shown is refused before
// it is needed. Throws vantrel::engine::ResourceError with the reason when the file cannot be
// read or built (vantrel::ui::readInterfaceFile), or when a widget that the code asks for by name
// (the interface widget table) is missing or of another type.
std::vector<vantrel::ui::WidgetElement> screenWidgets(const std::string& interfaceFile);
