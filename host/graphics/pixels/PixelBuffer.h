#pragma once
// The memory of a surface: rows of one pixel layout, 'pitch' bytes apart.
// The pitch is rounded up to 16 bytes and given extra padding, so code that
// steps rows by the width instead of the pitch shows its fault. Every write
// through the device gives the pixels a new version, drawn from one counter
// of the whole process, so a version names one content of one memory: caches
// of the pixels know when to refresh, and the device knows a frame's pixels
// are still those it left, even after a flip moved them to another surface.

#include "host/graphics/pixels/PixelFormat.h"

#include <cstdint>
#include <memory>

class TPixelBuffer {
public:
    TPixelBuffer() = default;
    // Refuses (leaves the buffer empty, returns false) sizes whose bytes
    // would not fit comfortably in memory.
    bool Allocate(TPixelLayout layout, int width, int height, int padding);

    TPixelLayout Layout() const { return mLayout; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Pitch() const { return mPitch; }
    size_t Bytes() const { return size_t(mPitch) * size_t(mHeight); }
    bool Empty() const { return !mData; }
    uint8_t* Row(int y) { return mData.get() + size_t(y) * size_t(mPitch); }
    const uint8_t* Row(int y) const { return mData.get() + size_t(y) * size_t(mPitch); }
    uint8_t* Pixel(int x, int y) { return Row(y) + x * BytesPerPixel(mLayout); }

    uint64_t Version() const { return mVersion; }
    void Touch();
    // Fills every byte with a repeating pattern (the contents after a restore).
    void Scribble();
    // Exchanges the memory of two buffers of one size (a flip); the versions
    // go with their pixels.
    void Swap(TPixelBuffer& other);

private:
    struct TFree {
        void operator()(uint8_t* p) const;
    };
    TPixelLayout mLayout = TPixelLayout::Unknown;
    int mWidth = 0, mHeight = 0, mPitch = 0;
    std::unique_ptr<uint8_t[], TFree> mData;
    uint64_t mVersion = 0;
};
