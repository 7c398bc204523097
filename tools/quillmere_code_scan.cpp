// Writes the C++ source of gameCodeReferences() (data_compiler/code_references.h): what the code
// in the given folders names of the data, each with its source file as the folder's path
// followed by the path below it. The build runs it from the project's root on the game's
// sources:
//
//   quillmere_code_scan <output.cpp> <code folder>...
//
// The output is written only when it changes, so that an edit naming nothing new rebuilds
// nothing after it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data_compiler/code_references.h"

namespace fs = std::filesystem;
using namespace quillmere::data;

namespace {

// A C++ string literal of the bytes: printable ASCII as it is, every other byte as an octal
// escape of three digits, which no following digit can extend.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned>(byte));
            out += escape;
        }
    }
    return out + "\"";
}

void writeList(std::ostream& out, const std::vector<CodeReference>& references) {
    out << "        {\n";
    for (const CodeReference& reference : references) {
        out << "            {" << literal(reference.source) << ", " << literal(reference.name)
            << "},\n";
    }
    out << "        },\n";
}

void writeList(std::ostream& out, const std::vector<std::string>& names) {
    out << "        {\n";
    for (const std::string& name : names) {
        out << "            " << literal(name) << ",\n";
    }
    out << "        },\n";
}

std::string source(const CodeReferences& references) {
    std::ostringstream out;
    out << "// Made by quillmere_code_scan from the game's sources.\n"
           "#include \"data_compiler/code_references.h\"\n\n"
           "namespace quillmere::data {\n\n"
           "const CodeReferences& gameCodeReferences() {\n"
           "    static const CodeReferences references{\n";
    writeList(out, references.textIds);
    writeList(out, references.files);
    writeList(out, references.widgets);
    writeList(out, references.lookups);
    out << "    };\n"
           "    return references;\n"
           "}\n\n"
           "}  // namespace quillmere::data\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quillmere_code_scan <output.cpp> <code folder>...\n";
        return 2;
    }
    try {
        CodeReferences references;
        for (int i = 2; i < argc; ++i) {
            scanCodeFolder(argv[i], references);
        }
        const std::string text = source(references);
        std::ifstream previous(argv[1], std::ios::binary);
        if (previous && std::string(std::istreambuf_iterator<char>(previous), {}) == text) {
            return 0;
        }
        std::ofstream output(argv[1], std::ios::binary | std::ios::trunc);
        if (!(output << text).flush()) {
            std::cerr << argv[1] << ": cannot be written\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
