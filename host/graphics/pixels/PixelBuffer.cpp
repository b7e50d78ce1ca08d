#include "host/graphics/pixels/PixelBuffer.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Larger surfaces than this are refused: 16384 pixels a side, 1 GiB.
constexpr int kMaxSide = 16384;
constexpr size_t kMaxBytes = size_t(1) << 30;

std::atomic<uint64_t> gLastVersion{0};

}  // namespace

void TPixelBuffer::Touch() { mVersion = ++gLastVersion; }

void TPixelBuffer::TFree::operator()(uint8_t* p) const { std::free(p); }

bool TPixelBuffer::Allocate(TPixelLayout layout, int width, int height, int padding)
{
    mData.reset();
    int bytes = BytesPerPixel(layout);
    if (bytes == 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || padding < 0 ||
        padding > 4096)
        return false;
    size_t pitch = (size_t(width) * size_t(bytes) + size_t(padding) + 15) & ~size_t(15);
    size_t total = pitch * size_t(height);
    if (total > kMaxBytes)
        return false;
    // Zeroed by calloc: a large buffer comes zeroed from the system, where
    // clearing it by hand would touch every page of a picture about to be
    // written whole.
    void* memory = std::calloc(1, total);
    if (!memory)
        return false;
    mData.reset(static_cast<uint8_t*>(memory));
    mLayout = layout;
    mWidth = width;
    mHeight = height;
    mPitch = int(pitch);
    Touch();
    return true;
}

void TPixelBuffer::Scribble()
{
    for (size_t i = 0; i < Bytes(); ++i)
        mData[i] = uint8_t(0xA5 ^ (i * 0x3B) ^ (i >> 7));
    Touch();
}

void TPixelBuffer::Swap(TPixelBuffer& other)
{
    std::swap(mData, other.mData);
    std::swap(mPitch, other.mPitch);
    std::swap(mVersion, other.mVersion);
}
