/*
 * Reads and writes a level's reference solution as XML. parseSolution parses the text with the
 * shared XML reader, checks that the root is <solution>, and turns each <place> child, in document
 * order, into a Placement. readSolutionFile loads a file's bytes and hands them to parseSolution,
 * with the path as origin. solutionText writes the same shape back, escaping the level and types,
 * so that parseSolution reads it again. Each fault found is reported as a WorkbenchError whose
 * message starts with the origin.
 */
#include "workbench/solution_file.h"

#include <tinyxml.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "data_compiler/xml_reader.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {

namespace {

// A coordinate attribute as a float; a missing optional one reads as 0, a missing required one
// throws. The whole attribute must be the number: "1.5" passes, while "1.5px" stops end at 'p' and
// throws, as do "", an out-of-range value and inf or nan.
float coordinate(const TiXmlElement& place, const char* name, bool required,
                 const std::string& where) {
    const char* text = place.Attribute(name);
    if (text == nullptr) {
        if (required) {
            throw WorkbenchError(where + ": no " + name);
        }
        return 0.0f;
    }
    char* end = nullptr;
    // strtof sets errno only on failure, so clearing it first keeps a value left by an earlier
    // call from rejecting a good number.
    errno = 0;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value)) {
        throw WorkbenchError(where + ": " + name + " \"" + text + "\" is not a number");
    }
    return value;
}

}  // namespace

Solution parseSolution(const std::string& text, const std::string& origin) {
    TiXmlDocument document;
    if (const auto fault = data::parseXml(text, document)) {
        throw WorkbenchError(origin + ": " + fault->reason);
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || root->ValueStr() != "solution") {
        throw WorkbenchError(origin + ": the root element is not <solution>");
    }
    Solution solution;
    if (const char* level = root->Attribute("level")) {
        solution.level = level;
    }
    // Counts places from 1, so messages read like "origin: place 3: no x".
    int index = 0;
    for (const TiXmlElement* place = root->FirstChildElement("place"); place != nullptr;
         place = place->NextSiblingElement("place")) {
        const std::string where = origin + ": place " + std::to_string(++index);
        const char* type = place->Attribute("type");
        if (type == nullptr || *type == '\0') {
            throw WorkbenchError(where + ": no type");
        }
        // Braced initialisers are evaluated in order, so a place missing both x and y reports x.
        solution.placements.push_back({type, coordinate(*place, "x", true, where),
                                       coordinate(*place, "y", true, where),
                                       coordinate(*place, "angle", false, where)});
    }
    return solution;
}

std::string solutionText(const Solution& solution) {
    std::string text = "<solution level=\"";
    TiXmlBase::EncodeString(solution.level, &text);
    text += "\">\n";
    for (const Placement& placement : solution.placements) {
        std::string type;
        TiXmlBase::EncodeString(placement.type, &type);
        // The format opens by closing the type attribute's quote. %g keeps six significant digits,
        // so 123.4567 is written as 123.457 and reads back as that.
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, "\" x=\"%g\" y=\"%g\" angle=\"%g\"/>\n",
                      static_cast<double>(placement.x), static_cast<double>(placement.y),
                      static_cast<double>(placement.angle));
        text += "    <place type=\"" + type + numbers;
    }
    return text + "</solution>\n";
}

Solution readSolutionFile(const std::filesystem::path& path) {
    // Binary mode, so the parser gets the bytes without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw WorkbenchError(path.string() + " cannot be read");
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return parseSolution(text, path.string());
}

}  // namespace quillmere::workbench
