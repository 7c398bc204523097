#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "common/replacement_allocator.h"
#include "graphics/texture.h"
#include "graphics/texture_options.h"
#include "graphics/texture_page.h"

namespace vantrel::engine {
class Resource;
class ResourceManager;
}  // namespace vantrel::engine

namespace vantrel::graphics {

struct DecodedImage;

// Turns images into OpenGL textures and keeps them: PNG files, PNG images held in memory,
// ".raw" alpha images and raw alpha pixel blocks. Small images of one format and filter share
// atlas pages; an image asked to be packed that no page can take gets a texture of its own.
// Textures are cached by name until the next purge. Every operation holds the manager's lock, so
// the engine thread and the loading thread (each with its own context sharing texture names) can
// use it at once. An image that cannot be loaded (one found nowhere, an unknown format, a bad
// ".raw", a PNG that does not decode) throws engine::ResourceError, whose message names the file.
class TextureManager : public std::enable_shared_from_this<TextureManager> {
  public:
    static TextureManager& instance();
    static void destroyInstance();

    TextureManager() = default;
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;
    ~TextureManager();

    // A ".png" or ".raw" file, cached under the resource's native path; a ".raw" mask always
    // becomes an alpha texture. The resource must not be open.
    std::shared_ptr<Texture> loadTexture(const TextureOptions& request,
                                         const std::shared_ptr<engine::Resource>& resource);
    // The file `name` as the resources find it, loaded as above. A name they find no file under
    // (missing, a folder, a name the file system refuses, a file of another language only)
    // throws engine::ResourceError naming it.
    std::shared_ptr<Texture> loadTexture(const TextureOptions& request,
                                         const engine::ResourceManager& resources,
                                         const std::string& name);

    // A PNG image of `length` bytes held in memory, starting at its signature; cached under
    // `name`.
    std::shared_ptr<Texture> loadTextureFromMemory(const std::string& name,
                                                   const std::uint8_t* data, std::size_t length,
                                                   const TextureOptions& request);

    // A texture from width x height alpha bytes (or RGBA pixels for an RGBA format), rows
    // tightly packed; cached under `name` unless it is empty.
    std::shared_ptr<Texture> createTexture(const std::string& name, const std::uint8_t* pixels,
                                           const TextureOptions& request, float width,
                                           float height);

    // Whether allocateRegion can place an image of this size on a page of the preferred size:
    // at most 1024 pixels and smaller than the preferred size in each direction, with room for
    // the gutter on the page.
    static bool fitsOnPage(TextureSize size, TextureSize preferred);

    // A new empty atlas page at the head of the page list.
    TexturePage& createPage(TextureSize preferred_size, std::uint32_t format, std::uint32_t filter);

    // Room for an image of texture_size plus its 2-pixel gutter, on the newest page of the
    // format and filter that has it, or on a new page.
    AtlasRegion allocateRegion(TextureSize texture_size, TextureSize preferred_size,
                               std::uint32_t format, std::uint32_t filter);

    // The deleter path of a texture: deletes an own texture, or clears and frees its region.
    void releaseTexture(Texture& texture);

    // Drops the cache's references, then deletes every page no texture uses.
    void purgeUnused();

    // Writes every page to "dump_<dump>_texture_<page>.tga" in the write directory.
    void dumpTextures();
    void requestDump();
    // Called by the engine once a frame.
    void dumpIfRequested();

    // Newest first.
    const std::list<TexturePage, ReplacementAllocator<TexturePage>>& pages() const {
        return pages_;
    }

  private:
    using NameMap =
        std::map<std::string, std::shared_ptr<Texture>, std::less<>,
                 ReplacementAllocator<std::pair<const std::string, std::shared_ptr<Texture>>>>;

    std::shared_ptr<Texture> cached(const std::string& key) const;
    std::shared_ptr<Texture> loadRaw(const std::string& key, const TextureOptions& request,
                                     engine::Resource& resource);
    std::shared_ptr<Texture> loadPng(const std::string& key, const TextureOptions& request,
                                     engine::Resource& resource);
    std::shared_ptr<Texture> makeTexture(const std::string& key, const DecodedImage& image,
                                         const TextureOptions& request);
    void makeOwnTexture(Texture& texture, std::uint32_t filter, GLenum internalFormat,
                        std::uint32_t width, std::uint32_t height, GLenum format,
                        const std::uint8_t* pixels);
    void placeInAtlas(Texture& texture, const TextureOptions& request, TextureSize size,
                      GLenum format, const std::uint8_t* pixels);
    void deletePage(TexturePage& page);
    void bind(GLuint name) const;
    void deleteGLTexture(GLuint name) const;

    mutable std::recursive_mutex lock_;
    NameMap names_;
    std::list<TexturePage, ReplacementAllocator<TexturePage>> pages_;
    bool dumpRequested_ = false;
    int dumpCount_ = 0;
};

}  // namespace vantrel::graphics
