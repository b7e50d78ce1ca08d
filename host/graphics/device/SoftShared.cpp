/*
 * Keeps the accounts that the device's objects share: video memory per adapter, "still drawing"
 * answers, unfinished recorded frames and held presents. The functions take no lock themselves and
 * rely on the caller holding the mutex, as Call does.
 */
#include "host/graphics/device/SoftShared.h"

#include "host/graphics/device/FrameRecorder.h"
#include "host/graphics/device/SoftSurface.h"

#include <algorithm>

namespace {

// Held areas beyond which they are shown rather than held (a flip's whole
// surface takes the place of all the others).
constexpr size_t kMaxHeldAreas = 64;

// Shared edges count as inside, so an area contains itself and a repeated present is dropped.
bool Contains(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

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
    // The table grows on an adapter's first charge; VideoFree reads a missing entry as zero.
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
    // Stops at zero, since an unsigned difference would wrap to a huge amount in use.
    used = bytes > used ? 0 : used - bytes;
}

uint64_t TSoftShared::VideoFree(int adapter) const
{
    uint64_t total = Adapter(adapter).videoMemory;
    uint64_t used = adapter >= 0 && size_t(adapter) < videoUsed.size() ? videoUsed[size_t(adapter)] : 0;
    // The total may drop below what is in use when the configuration changes; nothing is free
    // then.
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

void TSoftShared::HoldPresent(TSoftSurface* primary, const RECT& area)
{
    // Only one primary is held at a time, so another one, or a full list, shows the waiting areas
    // first.
    if (heldPrimary != primary || heldAreas.size() >= kMaxHeldAreas)
        ShowHeldPresents();
    heldPrimary = primary;
    if (std::any_of(heldAreas.begin(), heldAreas.end(), [&](const RECT& held) { return Contains(held, area); }))
        return;
    // Areas inside the new one add nothing to the picture: a full-surface area replaces them all.
    std::erase_if(heldAreas, [&](const RECT& held) { return Contains(area, held); });
    heldAreas.push_back(area);
}

void TSoftShared::ShowHeldPresents(const TSoftSurface* surface)
{
    if (!heldPrimary || (surface && surface != heldPrimary))
        return;
    TSoftSurface* primary = heldPrimary;
    std::vector<RECT> areas;
    // The list is emptied before anything is shown, so a nested call finds nothing held and cannot
    // show an area twice.
    areas.swap(heldAreas);
    heldPrimary = nullptr;
    for (const RECT& area : areas)
        primary->ShowArea(area, true);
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
