// Decoding a 1024 by 768 picture through the image decoders, which read it
// through the file layer into a square buffer, and through the texture
// loader into a texture's pixel store, beside libpng and libjpeg decoding
// the same bytes straight from memory into a buffer of the image's own size.
// The last lines give the ratios of the times per format.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

#include <jpeglib.h>
#include <png.h>

#include "bench/TimeKeeper.h"
#include "core/files/MemoryFile.h"
#include "core/graphics/JpegDecoder.h"
#include "core/graphics/PngDecoder.h"
#include "core/graphics/TextureData.h"
#include "tests/core/support/ImageWriters.h"

namespace {

// The library-alone benchmarks take their buffer and row sizes from these constants and not from
// the decoded header, so the pictures must be written at exactly this size.
constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

// Gradients with a little noise, so that the files compress like pictures.
std::vector<uint8_t> PictureSamples()
{
    std::vector<uint8_t> samples;
    samples.reserve(size_t(kWidth) * kHeight * 3);
    // A fixed seed gives the same samples, and so the same picture, on every run.
    uint32_t noise = 12345;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            // The product wraps modulo 2^32, which is well defined for an unsigned type and is
            // what keeps the sequence going.
            noise = noise * 1103515245 + 12345;
            // The top four bits give a grain of 0 to 15, shared by the three samples of the pixel.
            const uint32_t grain = noise >> 28;
            // The cast wraps near the right edge: at x = 1020 the gradient is 255, and a grain of
            // 3 makes 258, stored as 2. The third sample never wraps, as it reaches at most 223 +
            // 15 = 238.
            samples.push_back(uint8_t(x / 4 + grain));
            samples.push_back(uint8_t(y / 3 + grain));
            samples.push_back(uint8_t((x + y) / 8 + grain));
        }
    return samples;
}

const std::string& PngBytes()
{
    // Made on the first call and kept until the program ends, so the reference stays valid and
    // each PNG benchmark decodes the same bytes.
    static const std::string bytes = [] {
        TPngSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        spec.rows = PictureSamples();
        return WritePng(spec);
    }();
    return bytes;
}

const std::string& JpegBytes()
{
    static const std::string bytes = WriteJpeg(kWidth, kHeight, 3, PictureSamples(), 90);
    return bytes;
}

void PngThroughTheDecoder(benchmark::State& state)
{
    RegisterMemoryFile("bench.png", PngBytes().data(), PngBytes().size());
    for (auto _ : state) {
        uint8_t* pixels = nullptr;
        uint32_t width = 0, height = 0, side = 0;
        bool alpha = false;
        if (!DecodePng("bench.png", pixels, width, height, side, alpha))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(pixels);
        // The release is part of the timed pass, as std::free is in the library-alone loop, so
        // both sides pay for their buffer.
        FreePngPixels(pixels);
    }
}
BENCHMARK(PngThroughTheDecoder)->Unit(benchmark::kMillisecond);

// A read position over bytes it does not own. Each pass starts a new one at 0, since libpng reads
// the file from its beginning.
struct TMemoryReader {
    const std::string* bytes;
    size_t position;
};

// libpng expects exactly the length it asks for: a short read cannot be reported by a return
// value, so it goes to png_error, which does not return.
void ReadFromMemory(png_structp png, png_bytep data, size_t length)
{
    // This is the pointer handed to png_set_read_fn, so the reader must outlive the decoding.
    TMemoryReader& reader = *static_cast<TMemoryReader*>(png_get_io_ptr(png));
    if (reader.position + length > reader.bytes->size())
        png_error(png, "read past the end");
    std::copy_n(reader.bytes->data() + reader.position, length, data);
    reader.position += length;
}

// The same output, blue, green, red and alpha bytes, without the file layer.
void PngLibpngAlone(benchmark::State& state)
{
    std::vector<png_bytep> rows(kHeight);
    for (auto _ : state) {
        TMemoryReader reader{&PngBytes(), 0};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        uint8_t* pixels = static_cast<uint8_t*>(std::malloc(size_t(kWidth) * kHeight * 4));
        // The first return is 0 and leads to the decoding. An error inside libpng jumps back here
        // with a nonzero value, and both ways meet at the cleanup below.
        if (setjmp(png_jmpbuf(png))) {
            state.SkipWithError("decoding failed");
        } else {
            png_set_read_fn(png, &reader, ReadFromMemory);
            png_read_info(png, info);
            // The pictures have three samples a pixel; the filler makes a fourth byte of 0xFF
            // after them, which gives the four bytes the row pointers count on.
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
            png_set_bgr(png);
            // The transformations asked for above must be set before this call, which brings the
            // row layout up to date with them.
            png_read_update_info(png, info);
            for (uint32_t y = 0; y < kHeight; ++y)
                rows[y] = pixels + size_t(y) * kWidth * 4;
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
        }
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
        png_destroy_read_struct(&png, &info, nullptr);
    }
}
BENCHMARK(PngLibpngAlone)->Unit(benchmark::kMillisecond);

void JpegThroughTheDecoder(benchmark::State& state)
{
    RegisterMemoryFile("bench.jpg", JpegBytes().data(), JpegBytes().size());
    for (auto _ : state) {
        uint8_t* pixels = nullptr;
        uint32_t width = 0, height = 0, side = 0;
        if (!DecodeJpeg("bench.jpg", pixels, width, height, side))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(pixels);
        FreeJpegPixels(pixels);
    }
}
BENCHMARK(JpegThroughTheDecoder)->Unit(benchmark::kMillisecond);

void JpegLibjpegAlone(benchmark::State& state)
{
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        // The error handler has to be in place before the decompressor is created, since creating
        // it can already report an error.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(JpegBytes().data()), JpegBytes().size());
        jpeg_read_header(&info, TRUE);
        // Set between the header and the start: reading the header puts in a default colour space,
        // and starting fixes the output format. This one, an extension of libjpeg-turbo, writes
        // four bytes a pixel.
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
        uint8_t* pixels = static_cast<uint8_t*>(std::malloc(size_t(kWidth) * kHeight * 4));
        // jpeg_read_scanlines advances output_scanline itself, so the row's address is worked out
        // afresh on each turn.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels + size_t(info.output_scanline) * kWidth * 4;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
}
BENCHMARK(JpegLibjpegAlone)->Unit(benchmark::kMillisecond);

// A texture's device image kept in memory: the surface is allocated (not
// cleared, as the loader does not ask for it) and the decoded pixels written
// into it, as a device upload does.
class TMemoryTextureData : public TTextureData {
public:
    void ReleaseSurface() override { mSurface.reset(); }
    void Restore() override {}
    // Needs a surface already created. The smaller extent counts in each direction: from a 1024 by
    // 1024 source into a 1024 by 768 surface, 768 rows are copied and the rest is left out.
    bool LoadFromMemory(uint32_t strideInPixels, uint32_t rows, const uint32_t* pixels) override
    {
        for (uint32_t y = 0; y < std::min(height, rows); ++y)
            std::copy_n(pixels + size_t(y) * strideInPixels, std::min(width, strideInPixels),
                        mSurface.get() + size_t(y) * surfaceWidth);
        return true;
    }
    bool CreateSurface(uint32_t w, uint32_t h, bool) override
    {
        // A plain array new leaves the pixels uninitialised, where std::make_unique would fill
        // them with zeros and add that time to the loading.
        mSurface.reset(new uint32_t[size_t(w) * h]);
        width = surfaceWidth = w;
        height = surfaceHeight = h;
        return true;
    }
    void CopyTo(int32_t, int32_t, const TRect*, TTexturePtr) override {}
    void Clear() override {}
    bool Lock(uint32_t*&, uint32_t&) override { return false; }
    void Unlock() override {}

private:
    std::unique_ptr<uint32_t[]> mSurface;
};

void LoadIntoATexture(benchmark::State& state, const char* name, const std::string& bytes)
{
    RegisterMemoryFile(name, bytes.data(), bytes.size());
    for (auto _ : state) {
        // A new texture each pass, so allocating and releasing its surface are timed along with
        // the decoding.
        TMemoryTextureData data;
        data.flags = TTextureData::kAlphaFromImage;
        if (!data.LoadImageFile(name, ""))
            state.SkipWithError("loading failed");
        benchmark::DoNotOptimize(data);
    }
}

void PngIntoATexture(benchmark::State& state) { LoadIntoATexture(state, "texture.png", PngBytes()); }
BENCHMARK(PngIntoATexture)->Unit(benchmark::kMillisecond);

void JpegIntoATexture(benchmark::State& state) { LoadIntoATexture(state, "texture.jpg", JpegBytes()); }
BENCHMARK(JpegIntoATexture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Freed buffers stay with the allocator: every way of decoding then
    // reuses its memory, and none pays the system for fresh pages each time.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    // One decoded picture takes 1024 * 768 * 4 bytes, 3 MiB, well below both limits. They must be
    // set before the first benchmark allocates.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    TTimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();

    // The last two fields must match the registered benchmark names, which are the function names;
    // a pair whose name is not found in the keeper is left out without a message.
    const struct {
        const char* label;
        const char* way;
        const char* ours;
        const char* alone;
    } pairs[] = {
        {"png decode", "through the decoder", "PngThroughTheDecoder", "PngLibpngAlone"},
        {"jpeg decode", "through the decoder", "JpegThroughTheDecoder", "JpegLibjpegAlone"},
        {"png decode into a texture", "through the texture loader", "PngIntoATexture", "PngLibpngAlone"},
        {"jpeg decode into a texture", "through the texture loader", "JpegIntoATexture", "JpegLibjpegAlone"},
    };
    // A filter on the command line can leave a benchmark out. Without this check, operator[] would
    // insert a time of 0 and the ratio would divide by it.
    auto measured = [&](const auto& pair) { return keeper.times.count(pair.ours) && keeper.times.count(pair.alone); };
    // The times are already in milliseconds, because each benchmark is registered with that unit.
    for (const auto& pair : pairs)
        if (measured(pair))
            std::printf("%s: %.2f ms %s, %.2f ms the library alone\n", pair.label, keeper.times[pair.ours], pair.way,
                        keeper.times[pair.alone]);
    // A second pass over the pairs keeps the ratios together as the last lines. 12 ms against 10
    // ms prints 1.20, so above 1 the library alone is faster.
    for (const auto& pair : pairs)
        if (measured(pair))
            std::printf("%s vs the library alone: ratio %.2f\n", pair.label,
                        keeper.times[pair.ours] / keeper.times[pair.alone]);
    return 0;
}
