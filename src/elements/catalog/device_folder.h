#pragma once

// The data folder's subfolder that the game looks in first for every file, in the language's
// folder within it and then on its own (engine::lookupPaths).
inline constexpr const char* kDeviceFolder = "iPad";
