#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "interface/apparatus_placing.h"

namespace quillmere::workbench {

// A level's reference solution: <solution level="levels/level_NN.level"> holding one
// <place type=".." x=".." y=".." angle=".."/> per apparatus, in the order they are placed
// (angle may be left out for 0).
struct Solution {
    std::string level;
    std::vector<Placement> placements;
};

// The solution in the text; throws WorkbenchError naming `origin` and the fault when the text
// is not such a document (a missing type, a coordinate that is not a finite number).
Solution parseSolution(const std::string& text, const std::string& origin);

// The solution as a document parseSolution reads back, one <place> a line.
std::string solutionText(const Solution& solution);

// The solution file read and parsed; throws WorkbenchError when it cannot be read.
Solution readSolutionFile(const std::filesystem::path& path);

}  // namespace quillmere::workbench
