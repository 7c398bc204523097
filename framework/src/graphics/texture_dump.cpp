/*
 * Writes every atlas page to a TGA file for inspection, named by dump number and page position;
 * the newest page comes first, since pages are added at the front. Each page is read back from
 * OpenGL as 4-byte BGRA pixels, whatever its own format, and written after an 18-byte header.
 */
#include <array>
#include <cstdio>

#include "engine/resources/resource.h"
#include "graphics/pixel_buffer.h"
#include "graphics/texture_manager.h"
#include "logging/log.h"

namespace vantrel::graphics {
namespace {

// An uncompressed 32-bit true-colour image, bottom row first.
std::array<std::uint8_t, 18> tgaHeader(std::uint16_t width, std::uint16_t height) {
    std::array<std::uint8_t, 18> header{};
    header[2] = 2;
    header[7] = 32;
    // Sides are stored low byte first: a 512-wide page gives 0x00 then 0x02.
    header[12] = static_cast<std::uint8_t>(width & 0xFF);
    header[13] = static_cast<std::uint8_t>(width >> 8);
    header[14] = static_cast<std::uint8_t>(height & 0xFF);
    header[15] = static_cast<std::uint8_t>(height >> 8);
    header[16] = 32;
    return header;
}

}  // namespace

void TextureManager::dumpTextures() {
    std::lock_guard guard(lock_);
    int pageIndex = 0;
    for (const TexturePage& page : pages_) {
        char name[64];
        // The index advances even for a page whose file cannot be opened, so a failed page leaves
        // a gap in the numbering.
        std::snprintf(name, sizeof name, "dump_%i_texture_%i.tga", dumpCount_, pageIndex++);
        engine::Resource file(name, "");
        if (file.openForWrite() == nullptr) {
            VANTREL_LOG(logERROR) << "cannot write " << name;
            continue;
        }
        const auto width = static_cast<std::uint16_t>(page.width);
        const auto height = static_cast<std::uint16_t>(page.height);
        // TGA keeps its pixels as blue, green, red, alpha.
        PixelBuffer pixels(std::size_t{width} * height * 4);
        bind(page.glName);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        const auto header = tgaHeader(width, height);
        file.write(header.data(), header.size());
        file.write(pixels.data(), pixels.size());
        file.close();
    }
    ++dumpCount_;
}

}  // namespace vantrel::graphics
