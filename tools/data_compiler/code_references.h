#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::data {

// A name that a source file uses, with that file.
struct CodeReference {
    std::string source;
    std::string name;

    bool operator==(const CodeReference&) const = default;
};

// What C++ sources name of the data: the text ids they look up with getText("..."), the data
// files they name as string literals ("audio/sfx/door.wav") and the widgets they ask interface
// files for by name (image("bg")). Comments are skipped, and so are literals that are formats
// ("%") or not paths into the data folder. A widget is asked for through a lookup: the scene's
// own, or a function or lambda of the code that hands its first parameter on to one
// (widget_name_scan.h).
struct CodeReferences {
    std::vector<CodeReference> textIds;
    std::vector<CodeReference> files;
    std::vector<CodeReference> widgets;
    // The lookups known after the scan, the scene's own among them. A scan goes on from those
    // here, so that a source scanned alone may ask through the game's.
    std::vector<std::string> lookups;
};

// Adds what `code`, the text of the source file `source`, names, and the lookups it defines.
void scanCode(const std::string& code, const std::string& source, CodeReferences& references);

// Adds what the .cpp and .h files below the folder name, in the order of their paths, each with
// its path as the folder's path followed by the path below it; a widget asked for through a
// lookup that any of them defines.
void scanCodeFolder(const std::filesystem::path& folder, CodeReferences& references);

// What the game's code names, read from its sources when the data tools were built, so that the
// data check knows it without the source tree. Made by quillmere_code_scan.
const CodeReferences& gameCodeReferences();

}  // namespace quillmere::data
