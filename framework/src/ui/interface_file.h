#pragma once

#include <string>

#include "ui/interface_elements.h"

namespace vantrel::ui {

// The widget elements of the interface file as its scene builds them (readScreen): the file found
// through the engine's resource manager, read with the style archive's shared styles and its
// custom factory's types. Throws engine::ResourceError naming the file when it is missing,
// cannot be read or is malformed, or with the reason readScreen gives.
ScreenElements readInterfaceFile(const std::string& interfaceFile);

}  // namespace vantrel::ui
