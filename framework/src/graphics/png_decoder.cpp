/*
 * Decodes PNG data through libpng into an 8-bit alpha or 8-bit RGBA block, stored bottom row first
 * and optionally padded to power-of-two sides. decodePngFromMemory checks the signature, then
 * gives decodePng a read callback over a MemoryImage cursor. decodePng holds the libpng structures
 * in PngReadStructs, reads and transforms the header in readHeader, sizes a zero-filled block, and
 * fills it in readRows. Each reading step sets its own setjmp target, because the error handlers
 * long-jump to the most recent one. There the step returns false and decodePng yields nothing.
 */
#include "graphics/png_decoder.h"

#include <csetjmp>
#include <cstring>

#include "graphics/texture_formats.h"
#include "logging/log.h"

namespace vantrel::graphics {
namespace {

// Larger images could not be uploaded anyway; refusing them early keeps a hostile header from
// asking for gigabytes.
constexpr std::uint32_t maximumSide = 8192;

// libpng does not allow an error handler to return, so after logging it jumps back to the setjmp
// of the current reading step.
void logPngError(png_structp png, png_const_charp message) {
    VANTREL_LOG(logERROR) << "libpng: " << message;
    png_longjmp(png, 1);
}

void logPngWarning(png_structp, png_const_charp message) {
    VANTREL_LOG(logWARNING) << "libpng: " << message;
}

// The silent variant still has to jump, for the same reason as the logged one.
void dropPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void dropPngWarning(png_structp, png_const_charp) {}

// The read and info structures, destroyed on every way out.
class PngReadStructs {
  public:
    // png_create_read_struct can fail. The info structure is made only when it succeeds, so
    // valid() checking info_ alone also covers a null read_.
    explicit PngReadStructs(PngMessages messages) {
        const bool logged = messages == PngMessages::logged;
        read_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                       logged ? logPngError : dropPngError,
                                       logged ? logPngWarning : dropPngWarning);
        if (read_ != nullptr) {
            info_ = png_create_info_struct(read_);
        }
    }
    PngReadStructs(const PngReadStructs&) = delete;
    PngReadStructs& operator=(const PngReadStructs&) = delete;
    ~PngReadStructs() {
        // The info pointer is passed only when that structure was made.
        png_destroy_read_struct(&read_, info_ != nullptr ? &info_ : nullptr, nullptr);
    }

    bool valid() const { return info_ != nullptr; }
    png_structp read() const { return read_; }
    png_infop info() const { return info_; }

  private:
    png_structp read_ = nullptr;
    png_infop info_ = nullptr;
};

struct Header {
    png_uint_32 width;
    png_uint_32 height;
    bool alphaOnly;
};

// Sets the transforms that bring every colour type and bit depth to 8-bit grey (used as alpha)
// or to 8-bit RGBA.
void setTransforms(png_structp png, png_infop info, int colorType, int bitDepth, bool alphaOnly) {
    // The tRNS check is made before any transform. It decides both the alpha expansion and whether
    // a filler channel is needed.
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    if (!alphaOnly) {
        // Grey and grey-with-alpha become RGB. A palette type already has the colour bit set, so
        // it skips this step after its palette expansion.
        if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
            png_set_gray_to_rgb(png);
        }
        // This adds an opaque alpha byte only where no alpha channel exists or comes from tRNS.
        // For example, 8-bit RGB without tRNS becomes 4 bytes a pixel.
        if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        }
    }
    // With this, png_read_image hands back complete rows for interlaced images as well.
    png_set_interlace_handling(png);
}

// libpng reports errors by a long jump back here; no object with a destructor lives in this
// frame or in the libpng frames it unwinds.
bool readHeader(png_structp png, png_infop info, Header& header) {
    // Any png_error or failed check inside png_read_info lands here.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    // Images wider or taller than maximumSide are refused inside png_read_info, through the error
    // handler.
    png_set_user_limits(png, maximumSide, maximumSide);
    // The caller has already consumed the signature, so libpng must not expect it again.
    png_set_sig_bytes(png, static_cast<int>(pngSignatureSize));
    png_read_info(png, info);

    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &header.width, &header.height, &bitDepth, &colorType, nullptr, nullptr,
                 nullptr);
    // A grey image with tRNS is excluded because its transparency needs an alpha channel next to
    // the colour, so it takes the RGBA path.
    header.alphaOnly =
        colorType == PNG_COLOR_TYPE_GRAY && png_get_valid(png, info, PNG_INFO_tRNS) == 0;
    setTransforms(png, info, colorType, bitDepth, header.alphaOnly);
    png_read_update_info(png, info);

    // Each row must match the block's row width. For example, 100 RGBA pixels need 100 x 4 = 400
    // bytes; any other layout would misplace rows in the block.
    const png_size_t expectedRowBytes = static_cast<png_size_t>(header.width) *
                                        bytesPerPixel(header.alphaOnly ? GL_ALPHA : GL_RGBA);
    if (png_get_rowbytes(png, info) != expectedRowBytes) {
        // png_error goes through the error handler and lands at the setjmp above, so readHeader
        // returns false.
        png_error(png, "unexpected row layout after the transforms");
    }
    return true;
}

struct MemoryImage {
    const std::uint8_t* data;
    std::size_t length;
    std::size_t position;
};

// Reads on from the in-memory image; never past its end.
void pngReadFromMemory(png_structp png, png_bytep out, png_size_t size) {
    // The io pointer is the MemoryImage that decodePng registered with png_set_read_fn.
    auto& image = *static_cast<MemoryImage*>(png_get_io_ptr(png));
    // position starts at the signature size only after length has been checked to cover it, and it
    // grows only by sizes that fit. So the subtraction never wraps.
    if (size > image.length - image.position) {
        png_error(png, "Read Error");
    }
    std::memcpy(out, image.data + image.position, size);
    image.position += size;
}

bool readRows(png_structp png, png_infop info, png_bytepp rows) {
    // A fresh jump target is needed because readHeader's frame has returned and its buffer no
    // longer points anywhere valid.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    // This also reads the chunks after the image data, so a corrupt trailer fails the whole
    // decode.
    png_read_end(png, info);
    return true;
}

}  // namespace

bool hasPngSignature(const std::uint8_t (&bytes)[pngSignatureSize]) {
    return png_sig_cmp(bytes, 0, pngSignatureSize) == 0;
}

std::optional<DecodedImage> decodePng(png_rw_ptr read, void* source, bool powerOfTwoBuffer,
                                      PngMessages messages) {
    // Every failure path comes back here by a normal return, so this destructor frees the libpng
    // structures on each way out.
    PngReadStructs png(messages);
    if (!png.valid()) {
        return std::nullopt;
    }
    png_set_read_fn(png.read(), source, read);

    Header header{};
    if (!readHeader(png.read(), png.info(), header)) {
        return std::nullopt;
    }

    DecodedImage image;
    image.width = header.width;
    image.height = header.height;
    image.format = header.alphaOnly ? GL_ALPHA : GL_RGBA;
    // For example, a 100 x 60 image gets a 128 x 64 block when powerOfTwoBuffer is set.
    image.bufferWidth = powerOfTwoBuffer ? nextPowerOfTwo(header.width) : header.width;
    image.bufferHeight = powerOfTwoBuffer ? nextPowerOfTwo(header.height) : header.height;
    const std::size_t stride = std::size_t{image.bufferWidth} * bytesPerPixel(image.format);
    // The block is zero-filled so that padding columns and rows stay zero.
    image.pixels.assign(stride * image.bufferHeight, 0);

    std::vector<png_bytep> rows(image.height);
    for (std::uint32_t i = 0; i < image.height; ++i) {
        // The PNG delivers its top row first, and it goes to the block's last image row. For
        // example, with height 3, PNG row 0 lands in block row 2 and PNG row 2 in block row 0.
        rows[i] = image.pixels.data() + stride * (image.height - 1 - i);
    }
    if (!readRows(png.read(), png.info(), rows.data())) {
        return std::nullopt;
    }
    return image;
}

std::optional<DecodedImage> decodePngFromMemory(const std::uint8_t* data, std::size_t length,
                                                bool powerOfTwoBuffer, PngMessages messages) {
    std::uint8_t signature[pngSignatureSize] = {};
    // Shorter input cannot even hold the signature, so it is rejected before anything is copied.
    if (length < pngSignatureSize) {
        return std::nullopt;
    }
    std::memcpy(signature, data, pngSignatureSize);
    if (!hasPngSignature(signature)) {
        return std::nullopt;
    }
    // Reading starts past the signature, matching png_set_sig_bytes in readHeader.
    MemoryImage source{data, length, pngSignatureSize};
    return decodePng(pngReadFromMemory, &source, powerOfTwoBuffer, messages);
}

}  // namespace vantrel::graphics
