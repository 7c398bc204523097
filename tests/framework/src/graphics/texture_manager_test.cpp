/*
 * Loads, creates, packs, caches and purges textures through the TextureManager singleton, using a
 * scratch file system and a real OpenGL context. Texels are read back with glGetTexImage to check
 * where pixels landed. Small images asked to be packed share 256 x 256 atlas pages split by format
 * and filter, each region two texels larger than its image. Other images get power-of-two textures
 * of their own, stored bottom row first. Textures stay cached by name until purgeUnused, failures
 * surface as ResourceError messages, and a shared context lets a second thread create textures
 * too.
 */
#include "graphics/texture_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <GLFW/glfw3.h>
#include <zlib.h>
#include "engine/resources/resource.h"
#include "engine/resources/resource_error.h"

#include "gl_test_context.h"
#include "graphics/renderer.h"
#include "graphics/texture_atlas_node.h"
#include "graphics/texture_formats.h"
#include "png_writer.h"
#include "support/scratch_file_system.h"
#include "support/unreadable_files.h"

namespace vantrel::graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Format 0 is RGBA and 5 is alpha. The packed options ask for 256 x 256 pages, while the own
// options leave packing off.
const TextureOptions ownColour{.format = 0, .filter = 1, .pack = false};
const TextureOptions packedColour{
    .format = 0, .filter = 1, .pack = true, .preferredWidth = 256, .preferredHeight = 256};
const TextureOptions packedAlpha{
    .format = 5, .filter = 1, .pack = true, .preferredWidth = 256, .preferredHeight = 256};
const TextureOptions ownAlpha{.format = 5, .filter = 1, .pack = false};

// An RGBA image whose pixel (x, y), counted from the top row, is (x, y, 7, 255).
vantrel::test::PngImage coordinateImage(int width, int height) {
    // The coordinates are cast to a byte, so in images wider than 256 the red channel wraps.
    return vantrel::test::rgbaImage(width, height, [](int x, int y) {
        return vantrel::test::Rgba{static_cast<png_byte>(x), static_cast<png_byte>(y), 7, 255};
    });
}

// A .raw file is two big-endian 16-bit sides, width then height, followed by one byte a pixel. For
// example, rawFile(4, 2, ...) starts 0, 4, 0, 2.
std::string rawFile(std::uint16_t width, std::uint16_t height, const std::string& pixels) {
    std::string file;
    file += static_cast<char>(width >> 8);
    file += static_cast<char>(width & 0xFF);
    file += static_cast<char>(height >> 8);
    file += static_cast<char>(height & 0xFF);
    return file + pixels;
}

// The texture's pixels as OpenGL holds them, row 0 first.
Bytes readBack(GLuint name, GLenum format, int width, int height) {
    // Alpha textures come back at one byte a texel, others at four. Pack alignment 1 keeps
    // odd-width alpha rows unpadded, so they fit the buffer's size.
    Bytes pixels(static_cast<std::size_t>(width) * height * (format == GL_ALPHA ? 1 : 4));
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Bytes rgbaAt(const Bytes& pixels, int width, int x, int y) {
    // Texel (x, y) of an RGBA block of the given width starts at byte (y * width + x) * 4.
    const auto at = pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4;
    return Bytes(at, at + 4);
}

class TextureManagerTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    // The scratch folders come first. The window's OpenGL context must exist before any texture
    // call, and the file system is started last. A failed window assertion stops the test before
    // its body runs.
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        ASSERT_TRUE(openTestWindow(window_));
        startFileSystem();
    }

    void TearDown() override {
        // The window is released before the base class removes the scratch folders.
        window_.reset();
        ScratchFileSystemTest::TearDown();
    }

    std::shared_ptr<engine::Resource> resource(const std::string& name) {
        // A missing resource is recorded as a failure but still returned as null.
        auto found = manager_->getResource(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::shared_ptr<Texture> load(const std::string& name, const TextureOptions& request) {
        return TextureManager::instance().loadTexture(request, resource(name));
    }

    // The message of the exception that loading throws, or "" when nothing is thrown.
    // The message of the ResourceError the load throws; empty when it loads.
    std::string loadError(const std::string& name, const TextureOptions& request) {
        try {
            load(name, request);
        } catch (const engine::ResourceError& error) {
            return error.what();
        }
        return "";
    }

    // Error messages and texture names use the resource's native path, not the name asked for.
    std::string nativePath(const std::string& name) { return resource(name)->getNativePath(); }

    std::optional<GLTestWindow> window_;
};

TEST_F(TextureManagerTest, OwnTextureHasPowerOfTwoSidesWithTheImageInItsBottomRows) {
    writeDataFile("images/wide.png", vantrel::test::encodePng(coordinateImage(100, 60)));
    const auto texture = load("images/wide.png", ownColour);
    // A 100 x 60 image rounds up to a 128 x 64 texture, while imageWidth and imageHeight keep the
    // real size.
    EXPECT_EQ(texture->imageWidth, 100.0f);
    EXPECT_EQ(texture->imageHeight, 60.0f);
    EXPECT_EQ(texture->textureWidth, 128.0f);
    EXPECT_EQ(texture->textureHeight, 64.0f);
    EXPECT_EQ(texture->atlasNode, nullptr);
    EXPECT_EQ(texture->name, nativePath("images/wide.png"));

    const Bytes pixels = readBack(texture->glName, GL_RGBA, 128, 64);
    // Texture row 0 holds the image's last row (y 59), and the image's first row lands at texture
    // row 59. Texels past x 99 or y 59 stay zero.
    EXPECT_EQ(rgbaAt(pixels, 128, 0, 0), (Bytes{0, 59, 7, 255})) << "last image row first";
    EXPECT_EQ(rgbaAt(pixels, 128, 99, 59), (Bytes{99, 0, 7, 255}));
    EXPECT_EQ(rgbaAt(pixels, 128, 100, 0), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(rgbaAt(pixels, 128, 5, 60), (Bytes{0, 0, 0, 0}));
}

TEST_F(TextureManagerTest, SmallImagesShareAPageSideBySide) {
    writeDataFile("a.png", vantrel::test::encodePng(coordinateImage(3, 3)));
    writeDataFile("b.png", vantrel::test::encodePng(coordinateImage(3, 3)));
    const auto first = load("a.png", packedColour);
    const auto second = load("b.png", packedColour);

    const auto& pages = TextureManager::instance().pages();
    // Both 3 x 3 images fit on one 256 x 256 page, which counts two regions.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front().width, 256.0f);
    EXPECT_EQ(pages.front().height, 256.0f);
    EXPECT_EQ(pages.front().useCount, 2u);

    ASSERT_NE(first->atlasNode, nullptr);
    ASSERT_NE(second->atlasNode, nullptr);
    EXPECT_EQ(first->glName, pages.front().glName);
    EXPECT_EQ(second->glName, pages.front().glName);
    // Each region is 5 x 5 for a 3 x 3 image, with the image at the region's origin and two spare
    // texels after it. So the second region starts at x 5.
    EXPECT_EQ(first->atlasNode->x, 0.0f);
    EXPECT_EQ(first->atlasNode->y, 0.0f);
    EXPECT_EQ(first->atlasNode->width, 5.0f);
    EXPECT_EQ(first->atlasNode->height, 5.0f);
    EXPECT_EQ(second->atlasNode->x, 5.0f);
    EXPECT_EQ(second->atlasNode->y, 0.0f);
    // A packed texture reports the page as its texture size and the image as its image size.
    EXPECT_EQ(first->textureWidth, 256.0f);
    EXPECT_EQ(first->imageWidth, 3.0f);

    const Bytes page = readBack(pages.front().glName, GL_RGBA, 256, 256);
    // Page texel (5, 0) is the second image's bottom row at x 0, hence (0, 2). Texel (3, 0) lies
    // in the first region's spare texels.
    EXPECT_EQ(rgbaAt(page, 256, 5, 0), (Bytes{0, 2, 7, 255}));
    EXPECT_EQ(rgbaAt(page, 256, 7, 2), (Bytes{2, 0, 7, 255}));
    EXPECT_EQ(rgbaAt(page, 256, 3, 0), (Bytes{0, 0, 0, 0})) << "the gutter stays empty";
}

TEST_F(TextureManagerTest, PagesAreSharedOnlyByTheSameFormatAndFilter) {
    const Bytes alpha(9, 0xFF);
    auto& manager = TextureManager::instance();
    // The second request differs only in filter and gets a page of its own. The third matches the
    // first and shares its page.
    const auto first = manager.createTexture("", alpha.data(), packedAlpha, 3, 3);
    TextureOptions otherFilter = packedAlpha;
    otherFilter.filter = 0;
    const auto second = manager.createTexture("", alpha.data(), otherFilter, 3, 3);
    const auto third = manager.createTexture("", alpha.data(), packedAlpha, 3, 3);
    EXPECT_NE(first->glName, second->glName);
    EXPECT_EQ(first->glName, third->glName);
    EXPECT_EQ(manager.pages().size(), 2u);
}

TEST_F(TextureManagerTest, ReleasingTheLastRegionDeletesThePageAndClearsRegionsBeforeThat) {
    const Bytes alpha(9, 0xFF);
    auto& manager = TextureManager::instance();
    auto first = manager.createTexture("", alpha.data(), packedAlpha, 3, 3);
    auto second = manager.createTexture("", alpha.data(), packedAlpha, 3, 3);
    const GLuint page = first->glName;
    // Before any release, the first region's texel 0 holds 0xFF.
    EXPECT_EQ(readBack(page, GL_ALPHA, 256, 256)[0], 0xFF);

    first.reset();
    ASSERT_EQ(manager.pages().size(), 1u);
    EXPECT_EQ(manager.pages().front().useCount, 1u);
    // Releasing a region zeroes its texels, here texel 0 and texel (2, 2). The neighbour's texels
    // from x 5 onward stay.
    const Bytes cleared = readBack(page, GL_ALPHA, 256, 256);
    EXPECT_EQ(cleared[0], 0);
    EXPECT_EQ(cleared[256 * 2 + 2], 0);
    EXPECT_EQ(cleared[5], 0xFF) << "the neighbour stays";

    second.reset();
    // When the last region goes, the page is deleted from OpenGL and from the list, and a later
    // purge finds nothing left to do.
    EXPECT_TRUE(manager.pages().empty());
    EXPECT_EQ(glIsTexture(page), GL_FALSE);
    manager.purgeUnused();
    EXPECT_TRUE(manager.pages().empty());
}

TEST_F(TextureManagerTest, CacheKeepsATextureUntilThePurge) {
    writeDataFile("a.png", vantrel::test::encodePng(coordinateImage(3, 3)));
    const auto first = load("a.png", packedColour);
    // A second load of the same name with the same options returns the cached object.
    EXPECT_EQ(load("a.png", packedColour), first);

    // The purge drops the cache entry, so the next load builds a new texture. Because first still
    // holds its region, the page counts two.
    TextureManager::instance().purgeUnused();
    const auto afterPurge = load("a.png", packedColour);
    EXPECT_NE(afterPurge, first);
    EXPECT_EQ(TextureManager::instance().pages().front().useCount, 2u);
}

TEST_F(TextureManagerTest, PurgeDeletesTexturesHeldOnlyByTheCache) {
    writeDataFile("own.png", vantrel::test::encodePng(coordinateImage(3, 3)));
    writeDataFile("packed.png", vantrel::test::encodePng(coordinateImage(3, 3)));
    // The test keeps neither texture, so only the cache holds them. The purge then deletes the own
    // texture and removes the page.
    const GLuint own = load("own.png", ownColour)->glName;
    load("packed.png", packedColour);
    EXPECT_EQ(glIsTexture(own), GL_TRUE);
    TextureManager::instance().purgeUnused();
    EXPECT_EQ(glIsTexture(own), GL_FALSE);
    EXPECT_TRUE(TextureManager::instance().pages().empty());
}

// The new manager must not delete a name it never made: OpenGL may hand that name out again.
TEST_F(TextureManagerTest, TextureOutlivingItsManagerLeavesTheNextManagerAlone) {
    writeDataFile("own.png", vantrel::test::encodePng(coordinateImage(3, 3)));
    auto survivor = load("own.png", ownColour);
    const GLuint name = survivor->glName;
    // The survivor outlives the manager that made it. Releasing it afterwards must leave its name
    // alive and keep the new instance in place.
    TextureManager::destroyInstance();
    const TextureManager& next = TextureManager::instance();
    survivor.reset();
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    EXPECT_EQ(&TextureManager::instance(), &next);
}

TEST_F(TextureManagerTest, ExtensionIsComparedWholeAndIgnoringCase) {
    const std::string png = vantrel::test::encodePng(coordinateImage(2, 2));
    writeDataFile("upper.PNG", png);
    writeDataFile("short.pn", png);
    writeDataFile("dot.", png);
    writeDataFile("longer.pngx", png);
    // Only an extension equal to .png, ignoring case, counts as a PNG. A shorter, empty or longer
    // extension is an unknown format.
    EXPECT_EQ(load("upper.PNG", ownColour)->imageWidth, 2.0f);
    for (const char* name : {"short.pn", "dot.", "longer.pngx"}) {
        EXPECT_EQ(loadError(name, ownColour),
                  "TextureManager::loadTexture(): unknown format for file " + nativePath(name));
    }
}

TEST_F(TextureManagerTest, BadPngFilesAreRejectedWithTheirMessages) {
    const std::string png = vantrel::test::encodePng(coordinateImage(16, 16));
    writeDataFile("text.png", "this is not an image");
    writeDataFile("empty.png", "");
    writeDataFile("truncated.png", png.substr(0, png.size() / 2));
    std::string corrupt = png;
    // Flipping a byte 10 bytes past the IDAT name damages the compressed data, not the file's
    // signature.
    corrupt[corrupt.find("IDAT") + 10] ^= 0x5A;
    writeDataFile("corrupt.png", corrupt);
    // A well-formed header that asks for 100000 x 100000 pixels: refused before any of them is
    // allocated.
    std::string giant = png;
    // Width and height follow the 4-byte IHDR name. The chunk's CRC covers that name and the 13
    // data bytes, 17 in all, and sits big-endian right after them. It is recomputed so the file
    // still passes its checksum.
    const std::size_t header = giant.find("IHDR");
    for (const std::size_t side : {header + 4, header + 8}) {
        giant.replace(side, 4, std::string("\0\x01\x86\xA0", 4));
    }
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(giant.data() + header), 17);
    for (int i = 0; i < 4; ++i) {
        giant[header + 17 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    writeDataFile("giant.png", giant);

    // Text and an empty file are reported as an unknown format, not as a failed PNG.
    for (const char* name : {"text.png", "empty.png"}) {
        EXPECT_EQ(loadError(name, ownColour),
                  "TextureManager::loadTexture(): unknown format for file " + nativePath(name));
    }
    // Broken PNGs fail the same way whether packed or not, and no failed packed load leaves a page
    // behind.
    for (const char* name : {"truncated.png", "corrupt.png", "giant.png"}) {
        for (const TextureOptions& request : {ownColour, packedColour}) {
            EXPECT_EQ(loadError(name, request),
                      "TextureManager::loadTexture(): error while loading png " + nativePath(name));
        }
    }
    EXPECT_TRUE(TextureManager::instance().pages().empty());
}

// A name under which the resources find no file is refused with that name, an image or a mask:
// a missing file, a folder, names the file system refuses and a file of another language only.
// A file the player may not read is refused as such, not taken for an image of a bad format.
TEST_F(TextureManagerTest, AnImageThatCannotBeReadIsRefusedAsUnreadable) {
    writeDataFile("locked.png", vantrel::test::encodePng(coordinateImage(2, 2)));
    writeDataFile("locked.raw", rawFile(1, 1, "x"));
    for (const char* name : {"locked.png", "locked.raw"}) {
        // UnreadableFiles keeps the file unreadable while in scope. Both the PNG and the .raw file
        // must be reported as unreadable, for colour and for alpha requests.
        const vantrel::test::UnreadableFiles locked({dataFolder_ / name});
        for (const TextureOptions& request : {ownColour, packedAlpha}) {
            EXPECT_EQ(loadError(name, request),
                      "TextureManager::loadTexture(): cannot read file " + nativePath(name));
        }
    }
    EXPECT_TRUE(TextureManager::instance().pages().empty());
}

TEST_F(TextureManagerTest, AnImageFoundNowhereIsRefusedWithItsName) {
    const std::string png = vantrel::test::encodePng(coordinateImage(2, 2));
    writeDataFile("images/folder.png/inside.png", png);
    writeDataFile("images/cog:large.png", png);
    writeDataFile("images\\cog_large.png", png);
    writeDataFile("de/images/cog_de.png", png);
    // With the language folder set to en, the file under de is not found. Switching to de later
    // finds it.
    manager_->setLanguageFolder("en");
    for (const char* name :
         {"images/missing.png", "images/missing.raw", "images/folder.png", "images/cog:large.png",
          "images\\cog_large.png", "images/cog_de.png"}) {
        SCOPED_TRACE(name);
        for (const TextureOptions& request : {ownColour, packedAlpha}) {
            try {
                // This overload resolves the name itself, so the message quotes the name as given
                // rather than a native path.
                TextureManager::instance().loadTexture(request, *manager_, name);
                ADD_FAILURE() << "loaded";
            } catch (const engine::ResourceError& error) {
                EXPECT_EQ(std::string(error.what()),
                          std::string("TextureManager::loadTexture(): cannot find file ") + name);
            }
        }
    }
    manager_->setLanguageFolder("de");
    EXPECT_EQ(TextureManager::instance()
                  .loadTexture(ownColour, *manager_, "images/cog_de.png")
                  ->imageWidth,
              2.0f);
}

// Packing is asked for, but no page of the preferred size can take the image: it gets a
// texture of its own, with its pixels, and a warning says so.
TEST_F(TextureManagerTest, ImagesTooLargeForAPageGetTheirOwnTexture) {
    struct Case {
        const char* name;
        std::string contents;
        TextureOptions request;
        float imageWidth;
        float textureWidth;
    };
    // A 256 page side cannot take an image 255 or 256 wide once the two spare texels are added.
    // The 1100- and 1500-wide images round up to 2048-wide textures of their own.
    const Case cases[] = {
        {"wide.png", vantrel::test::encodePng(coordinateImage(1100, 1)), packedColour, 1100, 2048},
        {"page.png", vantrel::test::encodePng(coordinateImage(256, 1)), packedColour, 256, 256},
        {"gutter.png", vantrel::test::encodePng(coordinateImage(255, 1)), packedColour, 255, 256},
        {"page.raw", rawFile(256, 1, std::string(256, 'A')), packedAlpha, 256, 256},
        {"huge.raw", rawFile(1500, 1, std::string(1500, 'A')), packedAlpha, 1500, 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDataFile(c.name, c.contents);
        ::testing::internal::CaptureStderr();
        const auto texture = load(c.name, c.request);
        // The warning goes to stderr, and only the load is captured.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[WARNING - "), std::string::npos) << log;
        EXPECT_NE(log.find("does not fit an atlas page asked for at 256 x 256: it gets a texture "
                           "of its own"),
                  std::string::npos)
            << log;
        EXPECT_EQ(texture->atlasNode, nullptr);
        EXPECT_EQ(texture->imageWidth, c.imageWidth);
        EXPECT_EQ(texture->textureWidth, c.textureWidth);
        const GLenum format = c.request.format == alphaFormatIndex ? GL_ALPHA : GL_RGBA;
        const int width = static_cast<int>(texture->textureWidth);
        const Bytes pixels =
            readBack(texture->glName, format, width, static_cast<int>(texture->textureHeight));
        if (format == GL_RGBA) {
            // These are single-row images, so row order plays no part. The first and last texels
            // of row 0 show the pixels were uploaded, and last is cast to a byte to match
            // coordinateImage's wrap.
            const int last = static_cast<int>(c.imageWidth) - 1;
            EXPECT_EQ(rgbaAt(pixels, width, 0, 0), (Bytes{0, 0, 7, 255}));
            EXPECT_EQ(rgbaAt(pixels, width, last, 0),
                      (Bytes{static_cast<std::uint8_t>(last), 0, 7, 255}));
        } else {
            EXPECT_EQ(pixels[0], 'A');
            EXPECT_EQ(pixels[static_cast<std::size_t>(c.imageWidth) - 1], 'A');
        }
    }
    EXPECT_TRUE(TextureManager::instance().pages().empty());

    // The largest that fits leaves exactly its gutter on the page.
    writeDataFile("fits.png", vantrel::test::encodePng(coordinateImage(254, 254)));
    // 254 plus the two spare texels is exactly 256, so this image still packs.
    EXPECT_NE(load("fits.png", packedColour)->atlasNode, nullptr);
    auto& manager = TextureManager::instance();
    const Bytes alpha(1100, 'B');
    // createTexture and loadTextureFromMemory take the same own-texture route for a 1100-wide
    // image.
    const auto created = manager.createTexture("", alpha.data(), packedAlpha, 1100, 1);
    EXPECT_EQ(created->atlasNode, nullptr);
    EXPECT_EQ(created->textureWidth, 2048.0f);
    const std::string png = vantrel::test::encodePng(coordinateImage(1100, 1));
    const Bytes image(png.begin(), png.end());
    EXPECT_EQ(
        manager.loadTextureFromMemory("wide", image.data(), image.size(), packedColour)->atlasNode,
        nullptr);
}

TEST_F(TextureManagerTest, RawRowsAreReversedIntoMemory) {
    writeDataFile("mask.raw", rawFile(4, 2, "AAAABBBB"));
    for (const TextureOptions& request : {ownAlpha, packedAlpha}) {
        // The purge drops the texture cached by the previous request, so each request loads the
        // file anew. The packed one then lands at the origin of a fresh page.
        TextureManager::instance().purgeUnused();
        const auto texture = load("mask.raw", request);
        EXPECT_EQ(texture->imageWidth, 4.0f);
        EXPECT_EQ(texture->imageHeight, 2.0f);
        EXPECT_EQ(texture->format, 5u);
        const int width = static_cast<int>(texture->textureWidth);
        const Bytes pixels =
            readBack(texture->glName, GL_ALPHA, width, static_cast<int>(texture->textureHeight));
        // Memory row 0 holds the file's last row, B, and the A row follows one textureWidth later.
        EXPECT_EQ(pixels[0], 'B');
        EXPECT_EQ(pixels[3], 'B');
        EXPECT_EQ(pixels[width], 'A');
        EXPECT_EQ(pixels[width + 3], 'A');
    }
}

TEST_F(TextureManagerTest, RawFilesAreAlphaWhateverFormatTheCallerAsksFor) {
    // A loader that asks for colour may still be handed a ".raw" name by its data; the file
    // holds one byte a pixel, where a colour format would read four.
    writeDataFile("mask.raw", rawFile(3, 2, "ABCDEF"));
    TextureOptions recordedOnly = ownColour;
    recordedOnly.format = 6;
    // Format 6 lies past the table. It is recorded, but like the colour requests it gives way to
    // the alpha format for .raw.
    for (const TextureOptions& request : {ownColour, packedColour, recordedOnly}) {
        SCOPED_TRACE(request.format);
        TextureManager::instance().purgeUnused();
        const auto texture = load("mask.raw", request);
        EXPECT_EQ(texture->format, alphaFormatIndex);
        const int width = static_cast<int>(texture->textureWidth);
        const Bytes pixels =
            readBack(texture->glName, GL_ALPHA, width, static_cast<int>(texture->textureHeight));
        // Rows are reversed: DEF comes first, and ABC starts one row later.
        EXPECT_EQ(pixels[0], 'D');
        EXPECT_EQ(pixels[2], 'F');
        EXPECT_EQ(pixels[width], 'A');
    }
}

TEST_F(TextureManagerTest, BadRawFilesAreRejectedWithTheirSizes) {
    writeDataFile("flat.raw", rawFile(4, 0, ""));
    writeDataFile("narrow.raw", rawFile(0, 3, "abc"));
    writeDataFile("short.raw", rawFile(4, 2, "AAAABBB"));
    writeDataFile("headless.raw", std::string(1, '\x01'));
    // Each of these is refused: a zero side, too few pixel bytes (7 for 4 x 2), and a header
    // shorter than four bytes. The short header reports both sides as 0.
    const std::pair<const char*, const char*> cases[] = {{"flat.raw", "4, height = 0"},
                                                         {"narrow.raw", "0, height = 3"},
                                                         {"short.raw", "4, height = 2"},
                                                         {"headless.raw", "0, height = 0"}};
    for (const auto& [name, sizes] : cases) {
        EXPECT_EQ(loadError(name, ownAlpha), "TextureManager::loadTexture(): bad .raw, file: " +
                                                 nativePath(name) + ", width = " + sizes + ".");
    }
}

TEST_F(TextureManagerTest, ImageFromMemoryIsReadWithinItsLength) {
    const std::string png = vantrel::test::encodePng(coordinateImage(3, 3));
    const Bytes whole(png.begin(), png.end());
    auto& manager = TextureManager::instance();
    const auto texture =
        manager.loadTextureFromMemory("whole", whole.data(), whole.size(), packedColour);
    EXPECT_EQ(texture->imageWidth, 3.0f);
    // A cached name is answered before the buffer is read, so null and length 0 return the first
    // texture.
    EXPECT_EQ(manager.loadTextureFromMemory("whole", nullptr, 0, packedColour), texture);

    const std::string message =
        "TextureManager::loadTexture(): error while loading png from memory";
    // Exactly sized buffers: a read past their end would be caught by the address checker.
    for (std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{30}, whole.size() - 1}) {
        SCOPED_TRACE(length);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        try {
            manager.loadTextureFromMemory("cut", cut.data(), cut.size(), packedColour);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ResourceError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    const Bytes text(20, 'x');
    // Bytes that are no PNG at all also throw ResourceError.
    EXPECT_THROW(manager.loadTextureFromMemory("text", text.data(), text.size(), packedColour),
                 engine::ResourceError);
}

TEST_F(TextureManagerTest, CreateTextureCopiesRowsIntoTheWiderBlockAndCachesByName) {
    const Bytes alpha = {1, 2, 3, 4, 5, 6};
    auto& manager = TextureManager::instance();
    // A 3 x 2 alpha image goes into a 4 x 2 texture. Each row is copied to the start of a 4-byte
    // row, and the extra texel is zero.
    const auto texture = manager.createTexture("glyph", alpha.data(), ownAlpha, 3.0f, 2.0f);
    EXPECT_EQ(texture->textureWidth, 4.0f);
    EXPECT_EQ(texture->textureHeight, 2.0f);
    EXPECT_EQ(readBack(texture->glName, GL_ALPHA, 4, 2), (Bytes{1, 2, 3, 0, 4, 5, 6, 0}));
    // A second call under the same name returns the cached texture without reading the pixels.
    EXPECT_EQ(manager.createTexture("glyph", nullptr, ownAlpha, 1.0f, 1.0f), texture);

    // An empty image still gets a 1 x 1 texture, while imageWidth stays 0.
    const auto empty = manager.createTexture("", nullptr, ownAlpha, 0.0f, 0.0f);
    EXPECT_EQ(empty->textureWidth, 1.0f);
    EXPECT_EQ(empty->imageWidth, 0.0f);
}

TEST_F(TextureManagerTest, CreateTextureRefusesAnRgbFormat) {
    const Bytes pixels(12, 0);
    TextureOptions rgb = ownAlpha;
    // Format 3 is RGB, which createTexture refuses with a message naming the source file and line.
    rgb.format = 3;
    try {
        TextureManager::instance().createTexture("", pixels.data(), rgb, 2.0f, 2.0f);
        ADD_FAILURE() << "created";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(),
                    testing::MatchesRegex("Bad texture format in "
                                          ".*texture_manager\\.cpp at line [0-9]+\\."));
    }
}

TEST_F(TextureManagerTest, DumpWritesEachPageAsBottomUpBgraTarga) {
    vantrel::test::PngImage red;
    red.rows = {{255, 0, 0, 255}};
    writeDataFile("red.png", vantrel::test::encodePng(red));
    const auto texture = load("red.png", packedColour);
    auto& manager = TextureManager::instance();
    // One request gives one dump: the second dumpIfRequested writes nothing. dumpTextures later
    // writes dump_1 without any request.
    manager.requestDump();
    manager.dumpIfRequested();
    manager.dumpIfRequested();

    std::ifstream in(userFolder_ / "dump_0_texture_0.tga", std::ios::binary);
    const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An 18-byte header, then 4 bytes for each texel of the 256 x 256 page.
    ASSERT_EQ(dump.size(), 18u + 256u * 256u * 4u);
    const Bytes header(dump.begin(), dump.begin() + 18);
    EXPECT_EQ(header, (Bytes{0, 0, 2, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 1, 0, 1, 32, 0}));
    // The first stored texel holds the red image at the page origin, in blue, green, red, alpha
    // order.
    EXPECT_EQ(Bytes(dump.begin() + 18, dump.begin() + 22), (Bytes{0, 0, 255, 255}));
    EXPECT_FALSE(std::filesystem::exists(userFolder_ / "dump_1_texture_0.tga"))
        << "one dump a request";

    manager.dumpTextures();
    EXPECT_TRUE(std::filesystem::exists(userFolder_ / "dump_1_texture_0.tga"));
}

TEST_F(TextureManagerTest, LoadingThreadAndEngineThreadShareTheManager) {
    Renderer::instance();
    // The loader thread draws on a second context that shares textures with the window's context.
    GLFWwindow* shared = window_->sharedContext();
    ASSERT_NE(shared, nullptr);
    constexpr int perThread = 40;
    auto& manager = TextureManager::instance();
    // Each thread makes 40 packed and 40 own 3 x 3 alpha textures, filled with its own value.
    auto makeTextures = [&](std::uint8_t value, std::vector<std::shared_ptr<Texture>>& out) {
        const Bytes pixels(9, value);
        for (int i = 0; i < perThread; ++i) {
            out.push_back(manager.createTexture("", pixels.data(), packedAlpha, 3, 3));
            out.push_back(manager.createTexture("", pixels.data(), ownAlpha, 3, 3));
        }
    };
    std::vector<std::shared_ptr<Texture>> loaded;
    std::vector<std::shared_ptr<Texture>> made;
    std::thread loader([&] {
        glfwMakeContextCurrent(shared);
        makeTextures(0x40, loaded);
        // glFinish makes the loader's uploads complete before its context is released and the
        // engine thread reads them back.
        glFinish();
        glfwMakeContextCurrent(nullptr);
    });
    makeTextures(0xC0, made);
    loader.join();

    std::uint32_t regions = 0;
    for (const TexturePage& page : manager.pages()) {
        regions += page.useCount;
    }
    // Only packed textures take regions: 40 from each thread, with none lost while the two threads
    // run side by side.
    EXPECT_EQ(regions, 2u * perThread);
    for (const auto& [textures, value] : {std::pair{&loaded, 0x40}, std::pair{&made, 0xC0}}) {
        for (const auto& texture : *textures) {
            const int width = static_cast<int>(texture->textureWidth);
            const Bytes pixels = readBack(texture->glName, GL_ALPHA, width,
                                          static_cast<int>(texture->textureHeight));
            const TextureAtlasNode* node = texture->atlasNode;
            // A packed texture's image starts at its node inside the page, whose width is
            // textureWidth. An own texture starts at texel 0, and texel (2, 2) from that start is
            // the image's last.
            const std::size_t at = node == nullptr ? 0
                                                   : static_cast<std::size_t>(node->y) * width +
                                                         static_cast<std::size_t>(node->x);
            ASSERT_EQ(pixels[at], value);
            ASSERT_EQ(pixels[at + 2 + 2 * static_cast<std::size_t>(width)], value);
        }
    }
}

using TextureManagerDeathTest = TextureManagerTest;

TEST_F(TextureManagerDeathTest, RegionLimitsAreAssertions) {
    auto& manager = TextureManager::instance();
    // Region sides above 1024 are refused by assertions, as are regions not strictly smaller than
    // their page and any page side above 1024.
    EXPECT_DEATH(manager.allocateRegion({1025, 4}, {2048, 2048}, 0, 0),
                 "texture_size.width <= 1024 && texture_size.height <= 1024");
    EXPECT_DEATH(manager.allocateRegion({256, 4}, {256, 256}, 0, 0),
                 "texture_size.width < preferred_size.width && "
                 "texture_size.height < preferred_size.height");
    EXPECT_DEATH(manager.createPage({2048, 256}, 0, 0),
                 "preferred_size.width <= 1024 && preferred_size.height <= 1024");
}

}  // namespace
}  // namespace vantrel::graphics
