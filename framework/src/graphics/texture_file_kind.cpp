/*
 * Picks a texture loader from a path's extension, compared without regard to case; a path without
 * a dot is compared whole.
 */
#include "graphics/texture_file_kind.h"

#include "math/strings.h"

namespace vantrel::graphics {
namespace {

bool extensionIs(std::string_view extension, std::string_view wanted) {
    return extension.size() == wanted.size() &&
           math::rangeEqualsIgnoreCase(extension.begin(), extension.end(), wanted.begin());
}

}  // namespace

TextureFileKind textureFileKind(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // Example: "ui/Title.PNG" gives "PNG", which matches png; "a.v2/file" gives "v2/file" and is
    // unknown.
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    if (extensionIs(extension, "raw")) {
        return TextureFileKind::raw;
    }
    if (extensionIs(extension, "png")) {
        return TextureFileKind::png;
    }
    return TextureFileKind::unknown;
}

}  // namespace vantrel::graphics
