/*
 * Maps family-and-style keys to the font files listed in fonts/fonts.xml and opens Font objects on
 * demand. The singleton is built on first use from the resource manager set beforehand. Building
 * it reads the list and checks each file with FreeType; an unusable list stops the program.
 * getFont caches opened fonts under the requested key, falling back to another style or the first
 * family. getGlyph sets the font's size, then serves glyphs from the glyph cache or renders and
 * inserts them.
 */
#include "fonts/font_manager.h"

#include <tinyxml.h>

#include <cstring>
#include <utility>

#include "data/xml_data.h"
#include "engine/resources/resource_manager.h"
#include "fonts/glyph_cache.h"
#include "fonts/glyph_renderer.h"
#include "logging/assertion.h"
#include "logging/fatal_stop.h"
#include "logging/log.h"

namespace vantrel::graphics {
namespace {

const engine::ResourceManager* resourceManager = nullptr;
// Not destroyed at exit: its fonts give their glyph textures back, which needs the texture
// manager and the OpenGL context; the engine destroys it while they are there.
FontManager* singleton = nullptr;

constexpr const char* fontListName = "fonts/fonts.xml";

}  // namespace

void FontManager::setResourceManager(const engine::ResourceManager* resources) {
    resourceManager = resources;
}

FontManager& FontManager::instance() {
    if (singleton == nullptr) {
        // setResourceManager must run before the first call.
        VANTREL_ASSERT(resourceManager != nullptr);
        try {
            singleton = new FontManager(*resourceManager);
        } catch (const FontListError& error) {
            // Without its fonts the program can show no text at all.
            logging::stopWithLine(std::string("Cannot start: ") + error.what());
        }
    }
    return *singleton;
}

void FontManager::destroyInstance() {
    // The pointer is cleared before the delete, so a later instance() builds a new manager.
    delete std::exchange(singleton, nullptr);
}

FontManager::FontManager(const engine::ResourceManager& resources) {
    readFontList(resources);
}

void FontManager::readFontList(const engine::ResourceManager& resources) {
    TiXmlDocument document;
    if (!data::loadXmlDocument(resources.getResource(fontListName), document)) {
        throw FontListError(std::string("the font list ") + fontListName +
                            " is missing or not well-formed XML");
    }
    // FreeType is set up before fontFileFault, which asserts that it is initialised.
    Font::initFreeType();
    for (const TiXmlElement* entry = document.RootElement()->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        // Other elements, and entries without a family or a file, are logged and skipped. A listed
        // file that is missing or does not open as a font throws instead.
        if (std::strcmp(entry->Value(), "font") != 0) {
            VANTREL_LOG(logWARNING)
                << "Current child is not a <font/> node but <" << entry->Value() << "/>";
            continue;
        }
        const char* family = entry->Attribute("family");
        if (family == nullptr) {
            VANTREL_LOG(logWARNING)
                << "Malformed xml, missing attribute \"family\" in a <font /> element.";
            continue;
        }
        const char* file = entry->Attribute("file");
        if (file == nullptr) {
            VANTREL_LOG(logWARNING)
                << "Malformed xml, missing attribute \"file\" in a <font /> element.";
            continue;
        }
        // Listed file names are relative to the fonts directory.
        const std::string fileName = std::string("fonts/") + file;
        const std::shared_ptr<engine::Resource> fontFile = resources.getResource(fileName);
        if (fontFile == nullptr) {
            throw FontListError(std::string("the font file ") + fileName + " listed in " +
                                fontListName + " does not exist");
        }
        // FreeType opens fonts by operating-system path, so the native path is both probed and
        // stored.
        const std::string& path = fontFile->getNativePath();
        if (const auto fault = Font::fontFileFault(path)) {
            throw FontListError(std::string("the font file ") + fileName + " listed in " +
                                fontListName + ": " + *fault);
        }
        // A later entry of the same family and style replaces the earlier one.
        fontFiles_.insert_or_assign(FontKey(family, data::getFlagAttribute(entry, "bold"),
                                            data::getFlagAttribute(entry, "italic")),
                                    String(path.data(), path.size()));
    }
    // The empty case throws, which getFont's fallback to the first entry relies on.
    if (fontFiles_.empty()) {
        throw FontListError(std::string("the font list ") + fontListName + " names no usable font");
    }
}

std::shared_ptr<Font> FontManager::getFont(std::string_view family, bool bold, bool italic) {
    const FontKey key(family, bold, italic);
    // Opened fonts are found under the key that was asked for, including after a fallback.
    if (const auto open = openFonts_.find(key); open != openFonts_.end()) {
        return open->second;
    }
    auto file = fontFiles_.find(key);
    if (file == fontFiles_.end() && (bold || italic)) {
        // The order is: flip italic, then flip bold, then regular. A missing "Sans" bold italic
        // tries Sans bold, then Sans italic, then Sans regular.
        for (const FontKey& style : {FontKey(family, bold, !italic), FontKey(family, !bold, italic),
                                     FontKey(family, false, false)}) {
            file = fontFiles_.find(style);
            if (file != fontFiles_.end()) {
                break;
            }
        }
    }
    if (file != fontFiles_.end()) {
        // The font keeps the requested style flags even when the file is another style's, and it
        // is cached under the requested key.
        return openFont(key, family, file->second, bold, italic);
    }
    // An unknown family gets the first family in key order, in that entry's own style; the list
    // names at least one.
    const auto& [firstKey, firstPath] = *fontFiles_.begin();
    // strnlen bounds the name because a 64-character name has no terminator.
    const std::string_view firstName(firstKey.name.data(),
                                     strnlen(firstKey.name.data(), FontKey::nameLength));
    return openFont(key, firstName, firstPath, firstKey.bold, firstKey.italic);
}

std::shared_ptr<Font> FontManager::openFont(const FontKey& key, std::string_view name,
                                            const String& path, bool bold, bool italic) {
    auto font = std::allocate_shared<Font>(ReplacementAllocator<Font>(), name,
                                           std::string(path.data(), path.size()), bold, italic);
    openFonts_.emplace(key, font);
    return font;
}

const GlyphInfo* FontManager::getGlyph(Font& font, char16_t character, int size) {
    // The font holds one current size for every caller, so the face is resized whenever a request
    // differs.
    if (font.getSize() != size) {
        font.setSize(size);
    }
    const FT_UInt faceIndex = FT_Get_Char_Index(font.getFace(), character);
    // The space is kept under the index that marks glyphs without an image.
    const std::uint32_t glyphIndex = character == u' ' ? GlyphInfo::noImage : faceIndex;
    const auto cacheSize = static_cast<std::uint32_t>(size);
    // The cache is keyed on the font's address, the glyph index and the size.
    if (const GlyphInfo* cached = glyphCache().find(&font, glyphIndex, cacheSize)) {
        return cached;
    }
    std::optional<GlyphInfo> glyph = renderGlyph(font, faceIndex);
    if (!glyph) {
        // A failed render is not cached, so a later request renders again; meanwhile the shared
        // empty glyph is returned.
        return &emptyGlyph();
    }
    glyph->glyphIndex = glyphIndex;
    glyph->size = cacheSize;
    glyph->font = &font;
    // The returned pointer is the cache's entry, not the local copy.
    return glyphCache().insert(*glyph);
}

}  // namespace vantrel::graphics
