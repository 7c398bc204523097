#include "data_compiler/dump.h"

#include <algorithm>

#include "data_compiler/level_source.h"
#include "data_compiler/object_source.h"
#include "data_compiler/source_error.h"

namespace quillmere::data {

std::string dumpLevel(const LevelFile& level, const std::filesystem::path& file) {
    if (const auto problem = findLevelProblem(level)) {
        throw SourceError(file.string(), 0, problem->reason);
    }
    return levelSourceText(level);
}

std::string dumpObject(const ObjectFile& object, const std::filesystem::path& file) {
    // Only the last folder and the file name are kept, so "/tmp/build/objects/crate.bin" is
    // checked as "objects/crate.bin", the path the data folder would give it.
    const std::string dataPath = (file.parent_path().filename() / file.filename()).generic_string();
    if (const auto problem = findObjectProblem(object, dataPath)) {
        throw SourceError(file.string(), 0, problem->reason);
    }
    return objectSourceText(object);
}

void requireRewrittenAlike(std::span<const std::uint8_t> bytes,
                           std::span<const std::uint8_t> rewritten,
                           const std::filesystem::path& file) {
    // The first position where the two differ. When one is a prefix of the other, the size test
    // below catches it: 8 equal bytes against a 10-byte rewrite report byte 8.
    const auto [at, _] =
        std::mismatch(bytes.begin(), bytes.end(), rewritten.begin(), rewritten.end());
    if (at != bytes.end() || bytes.size() != rewritten.size()) {
        throw SourceError(file.string(), 0,
                          "byte " + std::to_string(at - bytes.begin()) +
                              " holds what the game skips, which a source cannot say: its dump "
                              "would compile to other bytes");
    }
}

}  // namespace quillmere::data
