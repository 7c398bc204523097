#pragma once

#include <sstream>
#include <string>

#include "common/replacement_allocator.h"

namespace vantrel {

// The program's strings and string streams take their memory from the small-object allocator.
using String = std::basic_string<char, std::char_traits<char>, ReplacementAllocator<char>>;
using StringStream =
    std::basic_stringstream<char, std::char_traits<char>, ReplacementAllocator<char>>;

}  // namespace vantrel
