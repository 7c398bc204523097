/*
 * Loads textures from resource files and from PNG data in memory, and returns the cached texture
 * when the key has been loaded before. The path's extension picks the loader. A .raw file is read
 * as a 16-bit width and height followed by one alpha byte per pixel; its rows are flipped and it
 * is uploaded through createTexture. A .png file has its signature checked and is decoded through
 * libpng, which reads from the resource; the result goes to makeTexture. Each failure throws
 * engine::ResourceError naming the file.
 */
#include <cstring>

#include "engine/resources/resource.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"
#include "graphics/pixel_buffer.h"
#include "graphics/png_decoder.h"
#include "graphics/shared_deref.h"
#include "graphics/texture_file_kind.h"
#include "graphics/texture_formats.h"
#include "graphics/texture_manager.h"

namespace vantrel::graphics {
namespace {

const std::string messagePrefix = "TextureManager::loadTexture(): ";

[[noreturn]] void throwUnknownFormat(const std::string& key) {
    throw engine::ResourceError(messagePrefix + "unknown format for file " + key);
}

// A file that exists but cannot be opened, one the player may not read, is no bad image.
void openForRead(engine::Resource& file, const std::string& key) {
    if (file.openForRead() == nullptr) {
        throw engine::ResourceError(messagePrefix + "cannot read file " + key);
    }
}

// Reads on through the resource's handle. A short read is an error too: libpng would go on
// decoding bytes that were never read.
void pngReadFromPhysFS(png_structp png, png_bytep out, png_size_t size) {
    // The io pointer is the Resource passed as &file in loadPng, so reads continue where the
    // signature check stopped.
    auto& resource = *static_cast<engine::Resource*>(png_get_io_ptr(png));
    if (resource.read(out, size) != 1) {
        png_error(png, "Read Error");
    }
}

}  // namespace

std::shared_ptr<Texture> TextureManager::loadTexture(
    const TextureOptions& request, const std::shared_ptr<engine::Resource>& resource) {
    engine::Resource& file = deref(resource);
    // The native path is both the cache key and the text the extension is read from, so both
    // overloads share one cache entry per file.
    const std::string& key = file.getNativePath();
    // The lock is held through the whole load, so two threads loading the same path do not both
    // upload it.
    std::lock_guard guard(lock_);
    if (auto texture = cached(key)) {
        return texture;
    }
    switch (textureFileKind(key)) {
        case TextureFileKind::raw:
            return loadRaw(key, request, file);
        case TextureFileKind::png:
            return loadPng(key, request, file);
        case TextureFileKind::unknown:
            break;
    }
    throwUnknownFormat(key);
}

std::shared_ptr<Texture> TextureManager::loadTexture(const TextureOptions& request,
                                                     const engine::ResourceManager& resources,
                                                     const std::string& name) {
    const std::shared_ptr<engine::Resource> resource = resources.getResource(name);
    if (!resource) {
        throw engine::ResourceError(messagePrefix + "cannot find file " + name);
    }
    return loadTexture(request, resource);
}

std::shared_ptr<Texture> TextureManager::loadRaw(const std::string& key,
                                                 const TextureOptions& request,
                                                 engine::Resource& file) {
    openForRead(file, key);
    const std::uint16_t width = file.readUInt16();
    const std::uint16_t height = file.readUInt16();
    const std::size_t rowBytes = width;
    // Example: a 300 x 200 image needs 60000 pixel bytes, so the file must be at least 60004 bytes
    // long, the extra 4 being the two header values.
    const std::size_t size = rowBytes * height;
    // A file shorter than its header promises is as bad as one of size 0; the length is checked
    // before anything is allocated for it.
    PixelBuffer rows;
    const bool complete =
        width != 0 && height != 0 &&
        PHYSFS_fileLength(file.getHandle()) >= static_cast<PHYSFS_sint64>(4 + size);
    if (complete) {
        rows.resize(size);
    }
    if (!complete || file.read(rows.data(), size) != 1) {
        file.close();
        throw engine::ResourceError(messagePrefix + "bad .raw, file: " + key +
                                    ", width = " + std::to_string(width) +
                                    ", height = " + std::to_string(height) + ".");
    }
    file.close();
    PixelBuffer pixels(rows.size());
    // Rows are flipped: with a height of 3, file row 0 lands in row 2 and file row 2 lands in row
    // 0.
    for (std::size_t row = 0; row < height; ++row) {
        std::memcpy(pixels.data() + (height - 1 - row) * rowBytes, rows.data() + row * rowBytes,
                    rowBytes);
    }
    // One alpha byte a pixel, whatever format the caller asked for: its colour formats would
    // read four bytes a pixel from the block.
    TextureOptions alphaRequest = request;
    alphaRequest.format = alphaFormatIndex;
    // The path is passed as the name, so createTexture caches the texture under the same key that
    // cached() checked.
    return createTexture(key, pixels.data(), alphaRequest, width, height);
}

std::shared_ptr<Texture> TextureManager::loadPng(const std::string& key,
                                                 const TextureOptions& request,
                                                 engine::Resource& file) {
    openForRead(file, key);
    std::uint8_t signature[pngSignatureSize] = {};
    // A bad or short signature gets the same unknown-format error as an unrecognised extension.
    if (file.read(signature, sizeof signature) != 1 || !hasPngSignature(signature)) {
        file.close();
        throwUnknownFormat(key);
    }
    // The flag is true when the image is not packed. makeTexture then uploads bufferWidth x
    // bufferHeight, whereas a packed image is placed at its exact width and height.
    const std::optional<DecodedImage> image = decodePng(pngReadFromPhysFS, &file, !request.pack);
    // The file is closed before the result is checked, so it is closed whether decoding succeeded
    // or not.
    file.close();
    if (!image) {
        throw engine::ResourceError(messagePrefix + "error while loading png " + key);
    }
    return makeTexture(key, *image, request);
}

std::shared_ptr<Texture> TextureManager::loadTextureFromMemory(const std::string& name,
                                                               const std::uint8_t* data,
                                                               std::size_t length,
                                                               const TextureOptions& request) {
    std::lock_guard guard(lock_);
    // The caller's name is the key; no extension is checked, and the data is always decoded as
    // PNG.
    if (auto texture = cached(name)) {
        return texture;
    }
    const std::optional<DecodedImage> image = decodePngFromMemory(data, length, !request.pack);
    if (!image) {
        throw engine::ResourceError(messagePrefix + "error while loading png from memory");
    }
    return makeTexture(name, *image, request);
}

}  // namespace vantrel::graphics
