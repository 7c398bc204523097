#pragma once

#include <filesystem>

namespace vantrel::test {

// Makes a write of the file at `path` fail as on a full disk ("No space left on device"): the
// file becomes a link to /dev/full. Give it the temporary file of a replacement, whose failure
// removes it: the disk then has room again for the write after it.
void fillDiskAt(const std::filesystem::path& path);

}  // namespace vantrel::test
