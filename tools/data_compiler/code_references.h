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
// ("%") or not paths into the data folder. A widget's name is known where the code gives it as a
// literal to a lookup (widget, image, button, widgetOf, element, requireElement,
// requireElementOf, centerCogs), in a braced list, through a range-for over such a list or over
// an array of the file, or joined of such names with "+"; a name made otherwise is not.
struct CodeReferences {
    std::vector<CodeReference> textIds;
    std::vector<CodeReference> files;
    std::vector<CodeReference> widgets;
};

// Adds what `code`, the text of the source file `source`, names.
void scanCode(const std::string& code, const std::string& source, CodeReferences& references);

// Adds what the .cpp and .h files below the folder name, in the order of their paths, each with
// its path as the folder's path followed by the path below it.
void scanCodeFolder(const std::filesystem::path& folder, CodeReferences& references);

// What the game's code names, read from its sources when the data tools were built, so that the
// data check knows it without the source tree. Made by quillmere_code_scan.
const CodeReferences& gameCodeReferences();

}  // namespace quillmere::data
