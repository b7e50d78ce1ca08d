/*
 * Decodes a PNG through libpng into a square buffer of four-byte pixels. DecodePng checks the
 * signature and lends the open file to ReadImage, which sets up the conversions, reads the rows
 * and leaves its results in a TPngRead. A libpng error jumps back into ReadImage, which then
 * reports failure. DecodePng destroys the libpng structures either way and hands the pixels over
 * only on success.
 */
#include "core/graphics/PngDecoder.h"

#include <cstdlib>
#include <png.h>

#include "core/files/File.h"
#include "core/graphics/SquareImage.h"

namespace {

// One decode: what the error path must release lives here, outside the frame
// that libpng jumps back into.
struct TPngRead {
    TFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    uint8_t* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t size = 0;
    bool alpha = false;
};

// Library errors end the decode; nothing is printed.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromFile(png_structp png, png_bytep data, size_t length)
{
    TFile* file = static_cast<TFile*>(png_get_io_ptr(png));
    // A short read must become an error here, since libpng takes a plain return as all bytes
    // delivered; a truncated file thus fails the whole decode.
    if (length > UINT32_MAX || file->Read(data, static_cast<uint32_t>(length)) != length)
        png_error(png, "Read Error");
}

// Every image becomes 8-bit blue, green, red and alpha (0xFF where the file
// has no alpha).
void RequestBgra(png_structp png, png_infop info, int bitDepth, int colorType)
{
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (bitDepth < 8)
        png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Takes effect only where the conversions above gave no alpha, so three-byte pixels grow to
    // the four that ReadImage checks for.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.2, fileGamma);
}

// Holds no object with a destructor: libpng leaves it by a long jump.
bool ReadImage(TPngRead& read)
{
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!read.png)
        return false;
    read.info = png_create_info_struct(read.png);
    if (!read.info)
        return false;
    // Must stand before the calls that may raise an error, because OnPngError returns to this
    // point; the two failures above come without a jump.
    if (setjmp(png_jmpbuf(read.png)))
        return false;

    png_set_read_fn(read.png, read.file, ReadFromFile);
    png_set_user_limits(read.png, kMaxImageSide, kMaxImageSide);
    // DecodePng has already consumed the eight signature bytes.
    png_set_sig_bytes(read.png, 8);
    png_read_info(read.png, read.info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(read.png, read.info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    RequestBgra(read.png, read.info, bitDepth, colorType);
    const int passes = png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);

    const int storedColorType = colorType;
    png_get_IHDR(read.png, read.info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (png_get_rowbytes(read.png, read.info) != size_t(width) * 4)
        png_error(read.png, "unexpected row length");
    // Read after the update, colorType describes the converted rows: a palette image with
    // transparency has become RGB with alpha by then, while the filler byte does not count as
    // alpha.
    read.alpha =
        ((storedColorType == PNG_COLOR_TYPE_PALETTE ? colorType : storedColorType) & PNG_COLOR_MASK_ALPHA) != 0;

    read.pixels = AllocateSquarePixels(width, height, read.size);
    if (!read.pixels)
        png_error(read.png, "out of memory");
    const size_t stride = size_t(read.size) * 4;
    // An interlaced image takes several passes over the same rows, each adding pixels to what the
    // earlier ones left.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(read.png, read.pixels + y * stride, nullptr);
    png_read_end(read.png, nullptr);
    read.width = width;
    read.height = height;
    return true;
}

}  // namespace

bool DecodePng(const char* name, uint8_t*& pixels, uint32_t& width, uint32_t& height, uint32_t& size, bool& alpha)
{
    FreePngPixels(pixels);
    pixels = nullptr;
    TFile file;
    if (!name || !file.Open(name, kReadBinary))
        return false;
    png_byte signature[8];
    if (file.Read(signature, sizeof signature) != sizeof signature || png_sig_cmp(signature, 0, sizeof signature))
        return false;

    TPngRead read;
    read.file = &file;
    const bool ok = ReadImage(read);
    png_destroy_read_struct(&read.png, &read.info, nullptr);
    if (!ok) {
        // The error may have struck before or after the allocation; freeing null does nothing.
        FreePngPixels(read.pixels);
        return false;
    }
    pixels = read.pixels;
    width = read.width;
    height = read.height;
    size = read.size;
    alpha = read.alpha;
    return true;
}

void FreePngPixels(uint8_t* pixels) { std::free(pixels); }
