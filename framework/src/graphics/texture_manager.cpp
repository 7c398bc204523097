#include "graphics/texture_manager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "graphics/gl_state_mirror.h"
#include "graphics/pixel_buffer.h"
#include "graphics/png_decoder.h"
#include "graphics/texture_formats.h"
#include "logging/assertion.h"
#include "logging/log.h"

namespace vantrel::graphics {
namespace {

// Every image on a page keeps two empty pixels to its right and above it, so that linear
// filtering never picks up a neighbour.
constexpr float gutter = 2.0f;

// Read without the lock by both threads. Not destroyed at exit: its textures go back to
// OpenGL, which needs the context and the texture pool; the engine destroys it while they are
// there.
std::atomic<TextureManager*> singleton{nullptr};
std::mutex singletonLock;

// Owns the manager that singleton points at; textures only watch it. Never destroyed, for the
// reason above.
std::shared_ptr<TextureManager>& singletonOwner() {
    static auto* const owner = new std::shared_ptr<TextureManager>;
    return *owner;
}

// Largest side of an image on an atlas page.
constexpr float largestPageSide = 1024.0f;

// The image's rows, tightly packed, copied into the bottom left of a zeroed block of the given
// sides.
PixelBuffer widenRows(const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                      std::uint32_t sideW, std::uint32_t sideH, unsigned pixelBytes) {
    PixelBuffer widened(std::size_t{sideW} * sideH * pixelBytes, 0);
    for (std::uint32_t row = 0; row < height; ++row) {
        std::memcpy(widened.data() + std::size_t{row} * sideW * pixelBytes,
                    pixels + std::size_t{row} * width * pixelBytes,
                    std::size_t{width} * pixelBytes);
    }
    return widened;
}

// Images asked to be packed that no page can take get their own texture; that is the data's
// business, not a broken invariant.
void logOwnTextureInstead(const std::string& name, TextureSize size, TextureSize preferred) {
    VANTREL_LOG(logWARNING) << "A " << size.width << " x " << size.height << " image ("
                            << (name.empty() ? "no name" : name)
                            << ") does not fit an atlas page asked for at " << preferred.width
                            << " x " << preferred.height << ": it gets a texture of its own";
}

void setFilters(std::uint32_t filter) {
    const GLint glFilter = filterOf(filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
}

}  // namespace

TextureManager& TextureManager::instance() {
    TextureManager* manager = singleton.load(std::memory_order_acquire);
    if (manager == nullptr) {
        std::lock_guard guard(singletonLock);
        manager = singleton.load(std::memory_order_relaxed);
        if (manager == nullptr) {
            singletonOwner() = std::make_shared<TextureManager>();
            manager = singletonOwner().get();
            singleton.store(manager, std::memory_order_release);
        }
    }
    return *manager;
}

void TextureManager::destroyInstance() {
    std::lock_guard guard(singletonLock);
    if (TextureManager* manager = singleton.load()) {
        // Textures released by the purge still find this manager.
        manager->purgeUnused();
        singleton.store(nullptr);
        singletonOwner().reset();
    }
}

// Pages still in use are left to the end of the OpenGL context.
TextureManager::~TextureManager() = default;

bool TextureManager::fitsOnPage(TextureSize size, TextureSize preferred) {
    const auto fits = [](float side, float preferredSide) {
        return side <= largestPageSide && side < preferredSide &&
               side + gutter <=
                   static_cast<float>(nextPowerOfTwo(static_cast<std::uint32_t>(preferredSide)));
    };
    return fits(size.width, preferred.width) && fits(size.height, preferred.height);
}

std::shared_ptr<Texture> TextureManager::cached(const std::string& key) const {
    const auto found = names_.find(key);
    return found != names_.end() ? found->second : nullptr;
}

void TextureManager::bind(GLuint name) const {
    GLStateMirror& mirror = GLStateMirror::instance();
    if (mirror.isMainContextThread()) {
        // Unit 1 keeps the renderer's grey texture; a filter may have left it active.
        mirror.setActiveTexture(GL_TEXTURE0);
        mirror.bindTexture(name);
    } else {
        glBindTexture(GL_TEXTURE_2D, name);
    }
}

// Forgotten before it is deleted: from then on another thread may be handed the same name, and
// the main context must bind it again. Nothing binds the name meanwhile, as nobody holds it.
void TextureManager::deleteGLTexture(GLuint name) const {
    GLStateMirror::instance().forgetTexture(name);
    glDeleteTextures(1, &name);
}

std::shared_ptr<Texture> TextureManager::makeTexture(const std::string& key,
                                                     const DecodedImage& image,
                                                     const TextureOptions& request) {
    auto texture = std::shared_ptr<Texture>(new Texture);
    texture->manager = weak_from_this();
    texture->name = key;
    texture->format = request.format;
    texture->imageWidth = static_cast<float>(image.width);
    texture->imageHeight = static_cast<float>(image.height);
    const TextureSize size{texture->imageWidth, texture->imageHeight};
    const TextureSize preferred{request.preferredWidth, request.preferredHeight};
    if (request.pack && fitsOnPage(size, preferred)) {
        placeInAtlas(*texture, request, size, image.format, image.pixels.data());
    } else if (request.pack) {
        // Decoded at its exact size for a page: an own texture has power-of-two sides.
        logOwnTextureInstead(key, size, preferred);
        const std::uint32_t sideW = nextPowerOfTwo(image.width);
        const std::uint32_t sideH = nextPowerOfTwo(image.height);
        const PixelBuffer widened = widenRows(image.pixels.data(), image.width, image.height, sideW,
                                              sideH, bytesPerPixel(image.format));
        makeOwnTexture(*texture, request.filter, image.format, sideW, sideH, image.format,
                       widened.data());
    } else {
        makeOwnTexture(*texture, request.filter, image.format, image.bufferWidth,
                       image.bufferHeight, image.format, image.pixels.data());
    }
    names_[key] = texture;
    return texture;
}

void TextureManager::makeOwnTexture(Texture& texture, std::uint32_t filter, GLenum internalFormat,
                                    std::uint32_t width, std::uint32_t height, GLenum format,
                                    const std::uint8_t* pixels) {
    glGenTextures(1, &texture.glName);
    bind(texture.glName);
    setFilters(filter);
    // Rows of alpha images are seldom a multiple of four bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, format, GL_UNSIGNED_BYTE, pixels);
    texture.textureWidth = static_cast<float>(width);
    texture.textureHeight = static_cast<float>(height);
}

void TextureManager::placeInAtlas(Texture& texture, const TextureOptions& request, TextureSize size,
                                  GLenum format, const std::uint8_t* pixels) {
    const AtlasRegion region = allocateRegion(
        size, {request.preferredWidth, request.preferredHeight}, request.format, request.filter);
    bind(region.page->glName);
    // Rows of alpha images are seldom a multiple of four bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(region.node->x),
                    static_cast<GLint>(region.node->y), static_cast<GLsizei>(size.width),
                    static_cast<GLsizei>(size.height), format, GL_UNSIGNED_BYTE, pixels);
    ++region.page->useCount;
    texture.glName = region.page->glName;
    texture.atlasNode = region.node;
    texture.textureWidth = region.page->width;
    texture.textureHeight = region.page->height;
}

std::shared_ptr<Texture> TextureManager::createTexture(const std::string& name,
                                                       const std::uint8_t* pixels,
                                                       const TextureOptions& request, float width,
                                                       float height) {
    std::lock_guard guard(lock_);
    if (!name.empty()) {
        if (auto texture = cached(name)) {
            return texture;
        }
    }
    const GLenum format = formatOf(request.format);
    if (format == GL_RGB) {
        char message[256];
        std::snprintf(message, sizeof message, "Bad texture format in %s at line %d.", __FILE__,
                      __LINE__);
        throw std::runtime_error(message);
    }
    const unsigned pixelBytes = bytesPerPixel(format);
    const auto w = static_cast<std::uint32_t>(std::max(std::lround(width), 0L));
    const auto h = static_cast<std::uint32_t>(std::max(std::lround(height), 0L));
    const TextureSize packedSize{static_cast<float>(std::max(w, 1u)),
                                 static_cast<float>(std::max(h, 1u))};
    const TextureSize preferred{request.preferredWidth, request.preferredHeight};
    const bool pack = request.pack && fitsOnPage(packedSize, preferred);
    if (request.pack && !pack) {
        logOwnTextureInstead(name, packedSize, preferred);
    }
    const std::uint32_t sideW = std::max(pack ? w : nextPowerOfTwo(w), 1u);
    const std::uint32_t sideH = std::max(pack ? h : nextPowerOfTwo(h), 1u);

    const std::uint8_t* upload = pixels;
    PixelBuffer widened;
    if (sideW != w || sideH != h) {
        widened = widenRows(pixels, w, h, sideW, sideH, pixelBytes);
        upload = widened.data();
    }

    auto texture = std::shared_ptr<Texture>(new Texture);
    texture->manager = weak_from_this();
    texture->name = name;
    texture->format = request.format;
    texture->imageWidth = static_cast<float>(w);
    texture->imageHeight = static_cast<float>(h);
    if (pack) {
        placeInAtlas(*texture, request, {static_cast<float>(sideW), static_cast<float>(sideH)},
                     format, upload);
    } else {
        makeOwnTexture(*texture, request.filter, format, sideW, sideH, format, upload);
    }
    if (!name.empty()) {
        names_[name] = texture;
    }
    return texture;
}

TexturePage& TextureManager::createPage(TextureSize preferred_size, std::uint32_t format,
                                        std::uint32_t filter) {
    VANTREL_ASSERT(preferred_size.width <= 1024 && preferred_size.height <= 1024);
    std::lock_guard guard(lock_);
    const std::uint32_t width = nextPowerOfTwo(static_cast<std::uint32_t>(preferred_size.width));
    const std::uint32_t height = nextPowerOfTwo(static_cast<std::uint32_t>(preferred_size.height));
    const GLenum glFormat = formatOf(format);

    TexturePage& page = pages_.emplace_front();
    page.format = format;
    page.filter = filter;
    page.width = static_cast<float>(width);
    page.height = static_cast<float>(height);
    page.root.width = page.width;
    page.root.height = page.height;

    const PixelBuffer zeros(std::size_t{width} * height * bytesPerPixel(glFormat));
    glGenTextures(1, &page.glName);
    bind(page.glName);
    setFilters(filter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, glFormat, GL_UNSIGNED_BYTE, zeros.data());
    return page;
}

AtlasRegion TextureManager::allocateRegion(TextureSize texture_size, TextureSize preferred_size,
                                           std::uint32_t format, std::uint32_t filter) {
    VANTREL_ASSERT(texture_size.width <= 1024 && texture_size.height <= 1024);
    VANTREL_ASSERT(texture_size.width < preferred_size.width &&
                   texture_size.height < preferred_size.height);
    std::lock_guard guard(lock_);
    const float width = texture_size.width + gutter;
    const float height = texture_size.height + gutter;
    for (TexturePage& page : pages_) {
        if (page.format == format && page.filter == filter) {
            if (TextureAtlasNode* node = page.root.insert(width, height)) {
                return {&page, node};
            }
        }
    }
    TexturePage& page = createPage(preferred_size, format, filter);
    TextureAtlasNode* node = page.root.insert(width, height);
    // Only an image within two pixels of the page size gets here.
    VANTREL_ASSERT(node != nullptr);
    return {&page, node};
}

void TextureManager::releaseTexture(Texture& texture) {
    std::lock_guard guard(lock_);
    const auto page = std::find_if(pages_.begin(), pages_.end(), [&](const TexturePage& candidate) {
        return candidate.glName == texture.glName;
    });
    if (page == pages_.end()) {
        // A region of a page left behind at teardown goes with the context.
        if (texture.atlasNode == nullptr && texture.glName != 0) {
            deleteGLTexture(texture.glName);
        }
        return;
    }
    --page->useCount;
    const TextureAtlasNode& node = *texture.atlasNode;
    const GLenum glFormat = formatOf(page->format);
    const PixelBuffer zeros(static_cast<std::size_t>(node.width) *
                            static_cast<std::size_t>(node.height) * bytesPerPixel(glFormat));
    bind(page->glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(node.x), static_cast<GLint>(node.y),
                    static_cast<GLsizei>(node.width), static_cast<GLsizei>(node.height), glFormat,
                    GL_UNSIGNED_BYTE, zeros.data());
    if (page->useCount > 0) {
        texture.atlasNode->free();
    } else {
        deletePage(*page);
    }
    texture.atlasNode = nullptr;
}

void TextureManager::deletePage(TexturePage& page) {
    std::lock_guard guard(lock_);
    deleteGLTexture(page.glName);
    page.root.free();
    pages_.remove_if([&](const TexturePage& candidate) { return &candidate == &page; });
}

void TextureManager::purgeUnused() {
    std::lock_guard guard(lock_);
    // The textures held only by the cache release their regions while the map goes.
    NameMap dropped;
    dropped.swap(names_);
    dropped.clear();
    for (auto page = pages_.begin(); page != pages_.end();) {
        auto next = std::next(page);
        if (page->useCount == 0) {
            deletePage(*page);
        }
        page = next;
    }
}

void TextureManager::requestDump() {
    std::lock_guard guard(lock_);
    dumpRequested_ = true;
}

void TextureManager::dumpIfRequested() {
    std::lock_guard guard(lock_);
    if (dumpRequested_) {
        dumpTextures();
        dumpRequested_ = false;
    }
}

}  // namespace vantrel::graphics
