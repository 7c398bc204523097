#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/interface_elements.h"

// The widget elements of an interface file as its scene builds them, judged as the code that works
// with its widgets would judge them, so that a screen which could not be shown is refused before
// it is needed. Throws vantrel::engine::ResourceError with the reason when the file cannot be
// read or built (vantrel::ui::readInterfaceFile), or when a widget that the code asks for by name
// (the interface widget table) is missing or of another type.
std::vector<vantrel::ui::WidgetElement> screenWidgets(const std::string& interfaceFile);

// Stops when the code asks the interface file for a widget that the interface widget table does
// not list there, so that the table the loading page and the data check judge by stays whole.
void assertListedWidget(std::string_view interfaceFile, std::string_view name);
