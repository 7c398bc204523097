#pragma once

#include <string>
#include <vector>

namespace quillmere::data {

// What a C++ source names of the data: the text ids it looks up with getText("...") and the
// data files it names as string literals ("audio/sfx/door.wav"). Comments are skipped, and so
// are literals that are formats ("%") or not paths into the data folder.
struct CodeReferences {
    std::vector<std::string> textIds;
    std::vector<std::string> files;
};

void scanCode(const std::string& code, CodeReferences& references);

}  // namespace quillmere::data
