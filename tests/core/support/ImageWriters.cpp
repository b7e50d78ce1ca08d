/*
 * Encodes pixels to PNG, JPEG and JPEG 2000 in memory by driving libpng, libjpeg and OpenJPEG. The
 * PNG and JPEG 2000 writers give their library callbacks that write into a string, while the JPEG
 * writer lets libjpeg allocate the buffer and copies it out. WriteArgbPng only turns colours into
 * rows and passes them to WritePng. The PNG and JPEG 2000 writers return an empty string when the
 * library reports failure.
 */
#include "tests/core/support/ImageWriters.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>

namespace {

void AppendPngBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// A growing memory file for the JPEG-2000 encoder, which seeks back to fill
// in lengths.
struct TMemoryOut {
    std::string bytes;
    size_t position = 0;
};

// Overwrites from the position on and grows the string only past its end: 3 bytes at position 4 of
// 10 leave the size at 10, while at position 10 they make it 13. After a skip past the end, the
// resize fills the gap with zeros.
OPJ_SIZE_T WriteToMemory(void* buffer, OPJ_SIZE_T count, void* user)
{
    TMemoryOut& out = *static_cast<TMemoryOut*>(user);
    if (out.position + count > out.bytes.size())
        out.bytes.resize(out.position + count);
    std::memcpy(out.bytes.data() + out.position, buffer, count);
    out.position += count;
    return count;
}

OPJ_OFF_T SkipInMemory(OPJ_OFF_T count, void* user)
{
    TMemoryOut& out = *static_cast<TMemoryOut*>(user);
    // The sum is signed, so a skip back past the start stops at 0 instead of wrapping to a huge
    // position: from 10, a skip of -20 gives 0.
    out.position = size_t(std::max<OPJ_OFF_T>(0, OPJ_OFF_T(out.position) + count));
    return count;
}

OPJ_BOOL SeekInMemory(OPJ_OFF_T offset, void* user)
{
    static_cast<TMemoryOut*>(user)->position = size_t(offset);
    return OPJ_TRUE;
}

}  // namespace

std::string WritePng(const TPngSpec& spec)
{
    std::string bytes;
    std::vector<png_bytep> rows(spec.height);  // made before libpng may jump back
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, libpng reports an error by jumping back to this point. The
    // structs are released here and the bytes written so far are dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &bytes, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), int(spec.paletteAlpha.size()), nullptr);
    if (spec.hasTransparentColor)
        png_set_tRNS(png, info, nullptr, 0, &spec.transparentColor);
    if (spec.gamma > 0)
        png_set_gAMA(png, info, spec.gamma);
    // Writes the chunks set above ahead of the image data, so palette, transparency and gamma must
    // be set before this call.
    png_write_info(png, info);

    // The row length comes from libpng and counts packed samples: 5 pixels of 4 bits take 3 bytes.
    // spec.rows must hold height times this many bytes, as the row pointers go straight into it.
    const size_t rowBytes = png_get_rowbytes(png, info);
    for (uint32_t y = 0; y < spec.height; ++y)
        rows[y] = const_cast<png_bytep>(spec.rows.data() + y * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string WriteArgbPng(uint32_t width, uint32_t height, const std::function<uint32_t(uint32_t x, uint32_t y)>& argb,
                         bool alpha)
{
    TPngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    // PNG stores red, green, blue, alpha, while the colour has alpha in its top byte, hence the
    // order of the shifts: 0x80112233 becomes 11 22 33 80, or 11 22 33 without alpha.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (int shift : {16, 8, 0, 24})
                if (alpha || shift != 24)
                    spec.rows.push_back(uint8_t(argb(x, y) >> shift));
    return WritePng(spec);
}

std::string WriteJpeg(uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& samples, int quality,
                      bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on in_color_space, so this must come after it is set; quality and
    // progression then change those defaults and must follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < height) {
        // One row is passed at a time, and the library advances next_scanline, which both ends the
        // loop and selects the row. The samples must cover width * height * components bytes.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and its length are final only after jpeg_finish_compress. libjpeg allocated the
    // buffer and leaves it to the caller, so it is copied and then freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), length);
    std::free(buffer);
    return bytes;
}

std::string WriteJpeg2000(const TJ2kSpec& spec)
{
    std::vector<opj_image_cmptparm_t> parameters(spec.components.size());
    for (size_t i = 0; i < spec.components.size(); ++i) {
        const TJ2kComponent& component = spec.components[i];
        opj_image_cmptparm_t& p = parameters[i];
        std::memset(&p, 0, sizeof p);
        p.dx = p.dy = component.step;
        // Rounds up, so a partial step at the edge still gets a sample: a width of 5 with step 2
        // gives 3.
        p.w = (spec.width + component.step - 1) / component.step;
        p.h = (spec.height + component.step - 1) / component.step;
        p.prec = component.precision;
    }
    opj_image_t* image = opj_image_create(OPJ_UINT32(parameters.size()), parameters.data(), spec.colorSpace);
    if (!image)
        return std::string();
    // The image's extent is set apart from the sizes of its components; its origin stays at 0.
    image->x1 = spec.width;
    image->y1 = spec.height;
    for (size_t i = 0; i < spec.components.size(); ++i) {
        const TJ2kComponent& component = spec.components[i];
        image->comps[i].alpha = component.opacity ? 1 : 0;
        // The smaller of the two sizes bounds the copy: surplus samples are ignored, and a short
        // list doesn't get read past its end.
        std::copy_n(component.samples.begin(),
                    std::min<size_t>(component.samples.size(), size_t(image->comps[i].w) * image->comps[i].h),
                    image->comps[i].data);
    }

    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    settings.tcp_rates[0] = 0;  // lossless
    settings.cp_disto_alloc = 1;
    uint32_t smallest = std::min(spec.width, spec.height);
    for (const TJ2kComponent& component : spec.components)
        smallest = std::min(smallest, (smallest + component.step - 1) / component.step);
    settings.numresolution = 1;
    // Each resolution after the first halves the image, so the count stops while the smallest side
    // still has a sample: 8 gives 4 resolutions (8, 4, 2, 1). Six is the limit.
    while (settings.numresolution < 6 && (1u << settings.numresolution) <= smallest)
        ++settings.numresolution;

    TMemoryOut out;
    opj_codec_t* codec = opj_create_compress(spec.codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    // No free function is given with the user data, so destroying the stream leaves out alone and
    // its bytes can still be returned.
    opj_stream_set_user_data(stream, &out, nullptr);
    opj_stream_set_write_function(stream, WriteToMemory);
    opj_stream_set_skip_function(stream, SkipInMemory);
    opj_stream_set_seek_function(stream, SeekInMemory);
    // The steps must run in this order, and the first failure skips the others. The cleanup below
    // runs either way, and a partly written file is not returned.
    const bool ok = opj_setup_encoder(codec, &settings, image) && opj_start_compress(codec, image, stream) &&
                    opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok ? out.bytes : std::string();
}
