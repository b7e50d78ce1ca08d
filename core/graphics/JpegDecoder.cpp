#include "core/graphics/JpegDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "core/files/File.h"
#include "core/graphics/SquareImage.h"

namespace {

// The library's working memory (coefficient buffers of progressive images)
// stays below this; larger needs fail the decode.
constexpr long kLibraryMemoryLimit = 0x1000000;

// The standard handler ends the process on a fatal error: here the decode
// jumps back and fails instead, and messages are not printed.
struct TJpegErrors {
    jpeg_error_mgr base;
    jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->jump, 1); }

void IgnoreJpegMessage(j_common_ptr) {}

// Reads the file in blocks through the file layer.
struct TJpegSource {
    jpeg_source_mgr base;
    TFile* file;
    bool atStart;
    JOCTET buffer[4096];
};

void StartSource(j_decompress_ptr) {}

void EndSource(j_decompress_ptr) {}

// An empty file is an error; a file that ends early gets an end-of-image
// marker, so the lines read so far survive.
boolean FillFromFile(j_decompress_ptr info)
{
    TJpegSource* source = reinterpret_cast<TJpegSource*>(info->src);
    uint32_t count = source->file->Read(source->buffer, sizeof source->buffer);
    if (count == 0) {
        if (source->atStart)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->atStart = false;
    source->base.next_input_byte = source->buffer;
    source->base.bytes_in_buffer = count;
    return TRUE;
}

void SkipInFile(j_decompress_ptr info, long count)
{
    jpeg_source_mgr* source = info->src;
    if (count <= 0)
        return;
    while (size_t(count) > source->bytes_in_buffer) {
        count -= long(source->bytes_in_buffer);
        FillFromFile(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

// One decode: what the error path must release lives here, outside the frame
// that the error handler jumps back into.
struct TJpegRead {
    jpeg_decompress_struct info;
    TJpegErrors errors;
    TJpegSource source;
    uint8_t* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t size = 0;
};

// Holds no object with a destructor: the library leaves it by a long jump.
bool ReadImage(TJpegRead& read)
{
    read.info.err = jpeg_std_error(&read.errors.base);
    read.errors.base.error_exit = OnJpegError;
    read.errors.base.output_message = IgnoreJpegMessage;
    if (setjmp(read.errors.jump))
        return false;

    jpeg_create_decompress(&read.info);
    read.info.mem->max_memory_to_use = kLibraryMemoryLimit;
    read.source.base.init_source = StartSource;
    read.source.base.fill_input_buffer = FillFromFile;
    read.source.base.skip_input_data = SkipInFile;
    read.source.base.resync_to_restart = jpeg_resync_to_restart;
    read.source.base.term_source = EndSource;
    read.source.base.bytes_in_buffer = 0;
    read.source.base.next_input_byte = nullptr;
    read.source.atStart = true;
    read.info.src = &read.source.base;

    jpeg_read_header(&read.info, TRUE);
    read.info.out_color_space = JCS_EXT_BGRA;
    jpeg_calc_output_dimensions(&read.info);
    read.width = read.info.output_width;
    read.height = read.info.output_height;
    read.pixels = AllocateSquarePixels(read.width, read.height, read.size);
    if (!read.pixels)
        return false;

    jpeg_start_decompress(&read.info);
    const size_t stride = size_t(read.size) * 4;
    while (read.info.output_scanline < read.info.output_height) {
        JSAMPROW row = read.pixels + read.info.output_scanline * stride;
        if (jpeg_read_scanlines(&read.info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&read.info);
    return true;
}

}  // namespace

bool DecodeJpeg(const char* name, uint8_t*& pixels, uint32_t& width, uint32_t& height, uint32_t& size)
{
    pixels = nullptr;
    TFile file;
    if (!name || !file.Open(name, kReadBinary))
        return false;

    TJpegRead read{};
    read.source.file = &file;
    const bool ok = ReadImage(read);
    jpeg_destroy_decompress(&read.info);
    if (!ok) {
        FreeJpegPixels(read.pixels);
        return false;
    }
    pixels = read.pixels;
    width = read.width;
    height = read.height;
    size = read.size;
    return true;
}

void FreeJpegPixels(uint8_t* pixels) { std::free(pixels); }
