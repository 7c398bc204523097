#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel::platform {

// Files named by their operating-system path, outside the PhysFS search path: for a file that
// must come from one folder only and be replaced whole, such as the player's save.

struct NativeFileContents {
    enum class Outcome { read, missing, failed };
    Outcome outcome = Outcome::failed;
    // What was read, at most the limit asked for.
    std::vector<std::byte> bytes;
    // Why the read failed, e.g. "Permission denied".
    std::string reason;
};

// Reads the file at `path`, stopping after `limit` bytes. A file that does not exist, or whose
// folder does not, is missing rather than failed.
NativeFileContents readNativeFile(const std::string& path, std::size_t limit);

// The temporary file that replaceNativeFile writes beside the file `path` names: beside the file a
// symbolic link there leads to, through every link on the way.
std::string temporaryFileFor(const std::string& path);

// Replaces the file at `path` by `bytes` so that a crash at any moment leaves the old file or the
// new one whole: the bytes go to the temporary file, which is flushed to the disk and then
// renamed over the old one. A symbolic link at `path` stays: the file it leads to is replaced. A
// temporary file that an earlier crash left is overwritten. On failure the old file is untouched
// and the answer says what failed; nothing on success.
std::optional<std::string> replaceNativeFile(const std::string& path,
                                             std::span<const std::byte> bytes);

}  // namespace vantrel::platform
