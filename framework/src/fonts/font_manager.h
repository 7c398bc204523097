#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/pooled_string.h"
#include "common/replacement_allocator.h"
#include "fonts/font.h"
#include "fonts/font_key.h"
#include "fonts/glyph_info.h"

namespace vantrel::engine {
class ResourceManager;
}

namespace vantrel::graphics {

// A font list the program cannot run with, and why.
class FontListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Knows the font files that "fonts/fonts.xml" lists, opens a font per family and style on its
// first request and keeps it, and renders glyphs into the glyph cache. Engine thread only.
class FontManager {
  public:
    // The engine hands over its resource manager before the first font is asked for.
    static void setResourceManager(const engine::ResourceManager* resources);
    // Made on first use from "fonts/fonts.xml". A list the program cannot run with ends the
    // program: one line with the reason, exit status 1.
    static FontManager& instance();
    // Fonts go here; the texture manager must still be there, with its context current.
    static void destroyInstance();

    // Reads "fonts/fonts.xml"; malformed entries are logged and skipped. FontListError when the
    // list is missing or not well-formed, names a file that is missing, cannot be read or is not a
    // font, or names no usable font.
    explicit FontManager(const engine::ResourceManager& resources);
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // The open font of the family and style, else one opened from the family's file of that
    // style, else of a neighbouring style, else the first listed font in key order.
    std::shared_ptr<Font> getFont(std::string_view family, bool bold, bool italic);

    // The cached glyph of a UTF-16 code unit at a pixel size, rendered on first request. The
    // empty glyph when FreeType cannot render it.
    static const GlyphInfo* getGlyph(Font& font, char16_t character, int size);

  private:
    template <class Value>
    using FontMap = std::map<FontKey, Value, std::less<FontKey>,
                             ReplacementAllocator<std::pair<const FontKey, Value>>>;

    void readFontList(const engine::ResourceManager& resources);
    std::shared_ptr<Font> openFont(const FontKey& key, std::string_view name, const String& path,
                                   bool bold, bool italic);

    FontMap<std::shared_ptr<Font>> openFonts_;
    FontMap<String> fontFiles_;
};

}  // namespace vantrel::graphics
