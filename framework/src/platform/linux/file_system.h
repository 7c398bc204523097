#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::platform {

// The running executable's path (from /proc/self/exe); empty, and logged, when unknown.
std::string executablePath();

// The data folder the program reads from: "../data/" from the folder of the running executable
// (found through /proc/self/exe), so the current directory plays no part.
std::string defaultDataFolder();

// Why the program cannot read its data from the folder: it "does not exist", "is not a folder"
// or "cannot be read: " and the system's reason. Nothing when it can.
std::optional<std::string> dataFolderProblem(const std::string& folder);

// The per-user folder that receives every write: $XDG_DATA_HOME (or ~/.local/share when that is
// unset, empty or relative) followed by "/Quillmere".
std::string userDataFolder();

// Starts PhysFS: the data folder first on the search path, then the user folder, which is created
// if missing and becomes the write directory. Failures are logged; lookups in a place that could
// not be mounted then simply find nothing. PhysFS is process-wide: one set-up at a time.
void initFileSystem(const std::string& dataFolder);

// Shuts PhysFS down, which closes and frees every handle still open, and forgets the kept paths.
void shutdownFileSystem();

// Changes with every shutdown: a handle opened under an earlier value is gone.
std::uint32_t fileSystemGeneration();

// The executable's folder as PhysFS reports it, kept by the set-up.
std::string getBaseDirectory();

// The user folder followed by "/", kept by the set-up.
std::string getUserDataPath();

// Whether the file system can name a file so. PhysFS refuses ":" and "\" anywhere and a "." or
// ".." part (at the end one could name a folder at best), and skips leading and doubled "/"; a
// name ending in "/" names no file that the system opens by its native path.
bool isFileName(std::string_view name);

// Whether the search path holds a file (not a folder) under this name.
bool fileExists(const std::string& name);

// The search-path entry (an operating-system folder) that holds the file, or empty when none.
std::string getRealDirectory(const std::string& name);

// The message of the last PhysFS error on this thread, for log lines.
std::string lastFileSystemError();

}  // namespace vantrel::platform
