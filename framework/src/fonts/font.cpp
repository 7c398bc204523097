/*
 * Wraps one FreeType face. A process-wide FreeType library is set up once, and font files can be
 * probed before they are used. Each Font opens its face, remembers the last character size it was
 * set to, and claims an alpha texture page for its glyphs. Destroying a Font removes its glyphs
 * from the glyph cache before the face closes.
 */
#include "fonts/font.h"

#include <atomic>
#include <mutex>

#include "fonts/glyph_cache.h"
#include "fonts/glyph_page.h"
#include "graphics/texture_formats.h"
#include "graphics/texture_manager.h"
#include "logging/assertion.h"
#include "logging/log.h"

namespace vantrel::graphics {
namespace {

FT_Library library = nullptr;
std::atomic<bool> ft_initialized{false};
std::once_flag freeTypeOnce;

}  // namespace

void Font::initFreeType() {
    // call_once keeps concurrent first calls from initialising the library twice.
    std::call_once(freeTypeOnce, [] {
        if (FT_Init_FreeType(&library) != FT_Err_Ok) {
            VANTREL_ASSERT(false && "vantrel::engine::Font: couldn't initialize FreeType library.");
        }
        // The flag lets the other functions assert that the library was set up first.
        ft_initialized = true;
    });
}

std::optional<std::string> Font::fontFileFault(const std::string& path) {
    VANTREL_ASSERT(ft_initialized);
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face);
    if (error == FT_Err_Cannot_Open_Resource) {
        return "cannot be read";
    }
    if (error != FT_Err_Ok) {
        return "not a font";
    }
    // The probe face is closed at once; only the outcome of opening it is kept.
    FT_Done_Face(face);
    return std::nullopt;
}

Font::Font(std::string_view name, std::string path, bool bold, bool italic)
    : name_(name.substr(0, maxNameLength)), path_(std::move(path)), bold_(bold), italic_(italic) {
    VANTREL_ASSERT(ft_initialized);
    const FT_Error ret = FT_New_Face(library, path_.c_str(), 0, &face_);
    if (ret != FT_Err_Ok) {
        VANTREL_LOG(logERROR) << "Cannot open the font file " << path_ << " (FreeType error " << ret
                              << ")";
    }
    VANTREL_ASSERT(ret == FT_Err_Ok);
    setSize(defaultSize);

    // The page keeps one use of its own, so a purge never takes it.
    TexturePage& page = TextureManager::instance().createPage({glyphPageSide, glyphPageSide},
                                                              alphaFormatIndex, glyphFilter);
    ++page.useCount;
    glyphPage_ = page.glName;
}

Font::~Font() {
    // Cached glyphs refer to this font, so they are removed before the face they came from is
    // closed.
    glyphCache().removeFont(*this);
    FT_Done_Face(face_);
}

void Font::setSize(int size) {
    // FreeType takes the size in 26.6 fixed point, so a size of 12 becomes 768.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(size) * 64, 0, 0);
    size_ = size;
}

int Font::getLineHeight() const {
    // The height is also in 26.6 units; the shift drops the fraction, so 974 gives 15 pixels.
    return static_cast<int>(face_->size->metrics.height >> 6);
}

}  // namespace vantrel::graphics
