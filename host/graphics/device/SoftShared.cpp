#include "host/graphics/device/SoftShared.h"

#include "host/graphics/device/FrameRecorder.h"

const TSoftAdapter& TSoftShared::Adapter(int index) const
{
    static const TSoftAdapter fallback = DefaultSoftAdapter();
    if (index < 0 || size_t(index) >= config.adapters.size())
        return fallback;
    return config.adapters[size_t(index)];
}

bool TSoftShared::ChargeVideo(int adapter, uint64_t bytes)
{
    if (adapter < 0)
        return false;
    if (videoUsed.size() <= size_t(adapter))
        videoUsed.resize(size_t(adapter) + 1, 0);
    if (bytes > VideoFree(adapter))
        return false;
    videoUsed[size_t(adapter)] += bytes;
    return true;
}

void TSoftShared::ReleaseVideo(int adapter, uint64_t bytes)
{
    if (adapter < 0 || size_t(adapter) >= videoUsed.size())
        return;
    uint64_t& used = videoUsed[size_t(adapter)];
    used = bytes > used ? 0 : used - bytes;
}

uint64_t TSoftShared::VideoFree(int adapter) const
{
    uint64_t total = Adapter(adapter).videoMemory;
    uint64_t used = adapter >= 0 && size_t(adapter) < videoUsed.size() ? videoUsed[size_t(adapter)] : 0;
    return used >= total ? 0 : total - used;
}

bool TSoftShared::TakeStillDrawing(TStillDrawing kind)
{
    uint32_t& left = stillDrawing[size_t(kind)];
    if (left == 0)
        return false;
    --left;
    return true;
}

void TSoftShared::FinishFrames(const TSoftSurface* surface)
{
    if (recording && (!surface || recording->Involves(surface)))
        recording->Finish(false);
}

TPixelLayout LayoutOfMode(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 8:
        return TPixelLayout::Palette8;
    case 15:
        return TPixelLayout::Xrgb1555;
    case 16:
        return TPixelLayout::Rgb565;
    case 24:
        return TPixelLayout::Rgb888;
    case 32:
        return TPixelLayout::Xrgb8888;
    default:
        return TPixelLayout::Unknown;
    }
}
