/*
 * Builds font registry keys from a family name, cut to 64 characters, and a style, and gives them
 * a strict order for the maps.
 */
#include "fonts/font_key.h"

#include <algorithm>
#include <cstring>

namespace vantrel::graphics {

FontKey::FontKey(std::string_view family, bool bold, bool italic) : bold(bold), italic(italic) {
    std::copy_n(family.begin(), std::min(family.size(), nameLength), name.begin());
}

bool operator<(const FontKey& left, const FontKey& right) {
    // strncmp stops at the zero padding, so "Sans" sorts before "Sans Bold".
    if (const int names = std::strncmp(left.name.data(), right.name.data(), FontKey::nameLength)) {
        return names < 0;
    }
    if (left.italic != right.italic) {
        return right.italic;
    }
    // Equal keys give false both ways.
    return !left.bold && right.bold;
}

}  // namespace vantrel::graphics
