/*
 * Reads a JPEG-2000 file through OpenJPEG and lays its component planes out as interleaved BGRA in
 * a square buffer. DecodeJpeg2000 runs the steps in a fixed order: DecodeImage recognises the
 * format and decodes through the file callbacks, precision is checked, the buffer is allocated,
 * FillPixels writes the image area and ExtendEdges pads the rest. Library objects are held by
 * unique_ptr, so early returns free them, while the pixel buffer passes to the caller on success.
 */
#include "core/graphics/Jpeg2000Decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <openjpeg.h>

#include "core/files/File.h"
#include "core/graphics/SquareImage.h"

namespace {

// Byte offsets within a pixel of the buffer. FillPixels counts down from kRed, so components 0, 1
// and 2 go to bytes 2, 1 and 0; the values must stay consecutive.
enum EChannel { kBlue, kGreen, kRed, kAlpha };

struct TCodecCloser {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct TStreamCloser {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct TImageCloser {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
using TImagePtr = std::unique_ptr<opj_image_t, TImageCloser>;

// Only the two forms a file can take: a JP2 file and a bare codestream.
OPJ_CODEC_FORMAT DetectFormat(TFile& file)
{
    static const uint8_t kJp2Signature[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    static const uint8_t kCodestreamStart[4] = {0xFF, 0x4F, 0xFF, 0x51};
    uint8_t head[sizeof kJp2Signature];
    const uint32_t count = file.Read(head, sizeof head);
    // Back to the start, since the decoder must read the signature bytes again.
    file.Seek(0, kSeekStart);
    if (count == sizeof head && std::memcmp(head, kJp2Signature, sizeof head) == 0)
        return OPJ_CODEC_JP2;
    if (count >= sizeof kCodestreamStart && std::memcmp(head, kCodestreamStart, sizeof kCodestreamStart) == 0)
        return OPJ_CODEC_J2K;
    return OPJ_CODEC_UNKNOWN;
}

OPJ_SIZE_T ReadFromFile(void* buffer, OPJ_SIZE_T count, void* user)
{
    // Read takes a 32-bit count, so a larger request is capped and served short. No bytes becomes
    // -1, OpenJPEG's sign for the end of the stream.
    const uint32_t read = static_cast<TFile*>(user)->Read(buffer, uint32_t(std::min<OPJ_SIZE_T>(count, UINT32_MAX)));
    return read == 0 ? OPJ_SIZE_T(-1) : read;
}

// Moves at most to either end; -1 when it cannot move at all.
OPJ_OFF_T SkipInFile(OPJ_OFF_T count, void* user)
{
    TFile* file = static_cast<TFile*>(user);
    const OPJ_OFF_T from = file->Tell();
    // At byte 90 of 100, a skip of 20 moves 10 and returns 10; the next one cannot move and
    // returns -1.
    const OPJ_OFF_T to = std::clamp<OPJ_OFF_T>(from + count, 0, file->Length());
    if (to == from)
        return count == 0 ? 0 : -1;
    file->Seek(int32_t(to), kSeekStart);
    return to - from;
}

OPJ_BOOL SeekInFile(OPJ_OFF_T offset, void* user)
{
    TFile* file = static_cast<TFile*>(user);
    // Unlike a skip, a target outside the file is refused and the position stays; the length
    // itself is a valid target.
    if (offset < 0 || offset > OPJ_OFF_T(file->Length()))
        return OPJ_FALSE;
    file->Seek(int32_t(offset), kSeekStart);
    return OPJ_TRUE;
}

// The decoded image, or null when the file is no JPEG-2000 file, is damaged,
// or declares a size no buffer is made for.
TImagePtr DecodeImage(TFile& file)
{
    const OPJ_CODEC_FORMAT format = DetectFormat(file);
    if (format == OPJ_CODEC_UNKNOWN)
        return nullptr;
    std::unique_ptr<opj_codec_t, TCodecCloser> codec(opj_create_decompress(format));
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!codec || !opj_setup_decoder(codec.get(), &parameters))
        return nullptr;
    std::unique_ptr<opj_stream_t, TStreamCloser> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!stream)
        return nullptr;
    // The null free function leaves the file with the caller, who must keep it open until decoding
    // ends.
    opj_stream_set_user_data(stream.get(), &file, nullptr);
    opj_stream_set_user_data_length(stream.get(), file.Length());
    opj_stream_set_read_function(stream.get(), ReadFromFile);
    opj_stream_set_skip_function(stream.get(), SkipInFile);
    opj_stream_set_seek_function(stream.get(), SeekInFile);

    opj_image_t* header = nullptr;
    const bool headerRead = opj_read_header(stream.get(), codec.get(), &header);
    // Takes ownership before the result is tested, so an image handed out by a failed call is
    // freed too.
    TImagePtr image(header);
    if (!headerRead || !image)
        return nullptr;
    const uint32_t width = image->x1 - image->x0;
    const uint32_t height = image->y1 - image->y0;
    // Tested before opj_decode, so no samples are decoded for a refused size. ExtendEdges relies
    // on both sides being at least 1.
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
        return nullptr;
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return nullptr;
    return image;
}

bool HasDeepComponent(const opj_image_t& image)
{
    // Keeps the shift in CopyChannel, 8 minus the precision, between 0 and 7.
    for (uint32_t i = 0; i < image.numcomps; ++i)
        if (image.comps[i].prec == 0 || image.comps[i].prec > 8)
            return true;
    return false;
}

bool IsReadable(const opj_image_comp_t* component, uint32_t width, uint32_t height)
{
    // The null test matters: FillPixels passes a null opacity when no component is marked as
    // alpha. The size test matches the width and height that CopyChannel steps through.
    return component && component->data && component->w == width && component->h == height;
}

// Fills one byte of every image pixel from a component's samples, scaled to
// 8 bits (signed samples keep their low byte).
void CopyChannel(uint8_t* pixels, uint32_t size, uint32_t width, uint32_t height, int channel,
                 const opj_image_comp_t& component)
{
    // A 5-bit sample of 31 becomes 31 << 3 = 248. Shifting as unsigned keeps negative samples well
    // defined: an 8-bit -1 becomes 255.
    const uint32_t shift = 8 - component.prec;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* out = pixels + size_t(y) * size * 4 + channel;
        const OPJ_INT32* in = component.data + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x)
            out[size_t(x) * 4] = uint8_t(uint32_t(in[x]) << shift);
    }
}

void SetChannel(uint8_t* pixels, uint32_t size, uint32_t width, uint32_t height, int channel, uint8_t value)
{
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* out = pixels + size_t(y) * size * 4 + channel;
        for (uint32_t x = 0; x < width; ++x)
            out[size_t(x) * 4] = value;
    }
}

// Repeats each row's last pixel to the right and the last row below.
void ExtendEdges(uint8_t* pixels, uint32_t size, uint32_t width, uint32_t height)
{
    const size_t stride = size_t(size) * 4;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = pixels + y * stride;
        const uint8_t* last = row + size_t(width - 1) * 4;
        for (uint32_t x = width; x < size; ++x)
            std::memcpy(row + size_t(x) * 4, last, 4);
    }
    // Runs after the rows are widened, so the copied row is full and the corner gets the image's
    // last pixel.
    for (uint32_t y = height; y < size; ++y)
        std::memcpy(pixels + y * stride, pixels + size_t(height - 1) * stride, stride);
}

bool IsGrey(const opj_image_t& image, size_t colourCount)
{
    if (image.color_space == OPJ_CLRSPC_GRAY)
        return true;
    const bool unnamed = image.color_space == OPJ_CLRSPC_UNSPECIFIED || image.color_space == OPJ_CLRSPC_UNKNOWN;
    // Without a named colour space the count decides: fewer than three colour components are grey,
    // three or more are colour. Components marked as alpha are not counted.
    return unnamed && colourCount < 3;
}

// Writes the image's components into the top-left corner of the buffer:
// blue, green and red from the colour components (or all three from a grey
// one), alpha from the opacity component.
void FillPixels(const opj_image_t& image, uint8_t* out, uint32_t side, bool& alpha)
{
    const uint32_t imageWidth = image.x1 - image.x0;
    const uint32_t imageHeight = image.y1 - image.y0;
    std::vector<const opj_image_comp_t*> colours;
    const opj_image_comp_t* opacity = nullptr;
    for (uint32_t i = 0; i < image.numcomps; ++i) {
        const opj_image_comp_t* component = &image.comps[i];
        // The first alpha component is the opacity; later ones are ignored and not taken for
        // colours.
        if (!component->alpha)
            colours.push_back(component);
        else if (!opacity)
            opacity = component;
    }
    const auto readable = [&](const opj_image_comp_t* component) {
        return IsReadable(component, imageWidth, imageHeight);
    };

    if (IsGrey(image, colours.size())) {
        if (!colours.empty() && readable(colours[0])) {
            for (int channel : {kBlue, kGreen, kRed})
                CopyChannel(out, side, imageWidth, imageHeight, channel, *colours[0]);
            SetChannel(out, side, imageWidth, imageHeight, kAlpha, 0xFF);
        }
    } else {
        // Red, green and blue in component order; the buffer holds them backwards.
        for (size_t i = 0; i < 3 && i < colours.size(); ++i)
            if (readable(colours[i]))
                CopyChannel(out, side, imageWidth, imageHeight, kRed - int(i), *colours[i]);
        // Cleared here for images without opacity; the shared step below sets it again when there
        // is one.
        alpha = false;
        if (!readable(opacity))
            SetChannel(out, side, imageWidth, imageHeight, kAlpha, 0xFF);
    }
    // Serves grey and colour alike, and for grey replaces the 255 written above.
    if (readable(opacity)) {
        CopyChannel(out, side, imageWidth, imageHeight, kAlpha, *opacity);
        alpha = true;
    }
}

}  // namespace

bool DecodeJpeg2000(const char* name, uint8_t*& pixels, uint32_t& width, uint32_t& height, uint32_t& size, bool& alpha)
{
    pixels = nullptr;
    TFile file;
    if (!name || !file.Open(name, kReadBinary))
        return false;
    const TImagePtr image = DecodeImage(file);
    if (!image || HasDeepComponent(*image))
        return false;
    const uint32_t imageWidth = image->x1 - image->x0;
    const uint32_t imageHeight = image->y1 - image->y0;
    uint32_t side = 0;
    uint8_t* out = AllocateSquarePixels(imageWidth, imageHeight, side);
    if (!out)
        return false;

    // The last failing return is behind, so alpha, like the sizes, is written only on success.
    FillPixels(*image, out, side, alpha);
    ExtendEdges(out, side, imageWidth, imageHeight);

    pixels = out;
    width = imageWidth;
    height = imageHeight;
    size = side;
    return true;
}

void FreeJpeg2000Pixels(uint8_t* pixels) { std::free(pixels); }
