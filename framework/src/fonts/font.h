#pragma once

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::graphics {

// One FreeType face of a family and style, opened from its file. Its glyphs go to the glyph
// cache; they leave it when the font goes. Made on the engine thread with the main OpenGL
// context current.
class Font {
  public:
    static constexpr int defaultSize = 12;
    // The family name keeps at most this many characters.
    static constexpr std::size_t maxNameLength = 63;

    // Once per process, before the first font; later calls do nothing.
    static void initFreeType();
    // Why FreeType does not open the file as a font: "cannot be read" or "not a font"; none when
    // it does. FreeType must be initialised.
    static std::optional<std::string> fontFileFault(const std::string& path);

    // Opens face 0 of the file at `path`, an operating-system path. An unreadable font file
    // stops in an assertion.
    Font(std::string_view name, std::string path, bool bold, bool italic);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& getName() const { return name_; }
    const std::string& getPath() const { return path_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    FT_Face getFace() const { return face_; }

    // The character size in pixels that the face is set to.
    int getSize() const { return size_; }
    void setSize(int size);
    // The face's line spacing at the current size, in whole pixels.
    int getLineHeight() const;

    // The alpha atlas page made for this font's glyphs; kept while the texture manager lives.
    GLuint getGlyphPage() const { return glyphPage_; }

  private:
    std::string name_;
    std::string path_;
    GLuint glyphPage_ = 0;
    int size_ = defaultSize;
    FT_Face face_ = nullptr;
    bool bold_ = false;
    bool italic_ = false;
};

}  // namespace vantrel::graphics
