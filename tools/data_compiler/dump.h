#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "data_compiler/level_file.h"
#include "data_compiler/object_file.h"

namespace quillmere::data {

// The source text of a binary level or object file read from `file`. A file the data check
// refuses is refused here too, as a SourceError naming `file`, so that every text given compiles
// back to the same bytes. An object is checked as the data folder holds it, under
// "<folder>/<name>".
std::string dumpLevel(const LevelFile& level, const std::filesystem::path& file);
std::string dumpObject(const ObjectFile& object, const std::filesystem::path& file);

// Refuses a file whose bytes differ from `rewritten`, the file written again from what was read
// of it: it holds what the reader skips (reserved bytes, a level object's second text, extra
// records, records out of order), which no source text can say.
void requireRewrittenAlike(std::span<const std::uint8_t> bytes,
                           std::span<const std::uint8_t> rewritten,
                           const std::filesystem::path& file);

}  // namespace quillmere::data
