/*
 * Steers and inspects the state that all objects of one soft device share. Every method here takes
 * the shared mutex, so a test may call it while other threads use the device. Methods that report
 * the picture first show the presents still held back, and those that read or lose surfaces first
 * finish recorded frames, so the answers include work already submitted.
 */
#include "host/graphics/device/SoftDeviceControl.h"

#include "host/graphics/device/SoftSurface.h"

// Grows the list up to the index with default adapters: index 2 on a list of one adds two. The
// reference is used after the lock is gone, and a later call that grows the list again makes it
// invalid.
TSoftAdapter& TSoftDeviceControl::Adapter(size_t index)
{
    std::lock_guard lock(mShared->mutex);
    std::vector<TSoftAdapter>& adapters = mShared->config.adapters;
    if (adapters.size() <= index)
        adapters.resize(index + 1, DefaultSoftAdapter());
    return adapters[index];
}

void TSoftDeviceControl::FailCall(const std::string& method, uint32_t nth, HRESULT code, uint32_t count)
{
    std::lock_guard lock(mShared->mutex);
    mShared->gate.FailCall(method, nth, code, count);
}

void TSoftDeviceControl::ClearFaults()
{
    std::lock_guard lock(mShared->mutex);
    mShared->gate.ClearFaults();
}

void TSoftDeviceControl::LoseAllSurfaces(HRESULT cooperativeAnswer)
{
    std::lock_guard lock(mShared->mutex);
    // Recorded drawing is finished while the surfaces are still usable, before they are marked as
    // lost.
    mShared->FinishFrames();
    for (TSoftSurface* surface : mShared->surfaces)
        surface->Lose();
    mShared->cooperativeAnswer = cooperativeAnswer;
}

void TSoftDeviceControl::SetCooperativeAnswer(HRESULT answer)
{
    std::lock_guard lock(mShared->mutex);
    mShared->cooperativeAnswer = answer;
}

void TSoftDeviceControl::SetStillDrawing(TStillDrawing kind, uint32_t polls)
{
    std::lock_guard lock(mShared->mutex);
    // Replaces what is left of an earlier count instead of adding to it, so 0 switches the answer
    // off.
    mShared->stillDrawing[size_t(kind)] = polls;
}

void TSoftDeviceControl::SetCallLog(bool on)
{
    std::lock_guard lock(mShared->mutex);
    mShared->gate.SetLogging(on);
}

std::vector<TCallRecord> TSoftDeviceControl::Calls()
{
    std::lock_guard lock(mShared->mutex);
    return mShared->gate.Calls();
}

void TSoftDeviceControl::ClearCalls()
{
    std::lock_guard lock(mShared->mutex);
    mShared->gate.ClearCalls();
}

int TSoftDeviceControl::CountCalls(const std::string& method)
{
    std::lock_guard lock(mShared->mutex);
    int count = 0;
    // Names are compared exactly, interface part included, and each match adds one. The count
    // covers what the log holds now, so it starts again after ClearCalls.
    for (const TCallRecord& call : mShared->gate.Calls())
        count += call.method == method;
    return count;
}

size_t TSoftDeviceControl::LiveSurfaces()
{
    std::lock_guard lock(mShared->mutex);
    return mShared->surfaces.size();
}

uint64_t TSoftDeviceControl::VideoMemoryUsed(int adapter)
{
    std::lock_guard lock(mShared->mutex);
    // Derived from the adapter's total: with 100 bytes in all and 30 free, the answer is 70.
    return mShared->Adapter(adapter).videoMemory - mShared->VideoFree(adapter);
}

TArgbImage TSoftDeviceControl::Screenshot()
{
    std::lock_guard lock(mShared->mutex);
    mShared->ShowHeldPresents();
    // Before there is a presenter the picture is empty, just as the count and the tally start from
    // nothing.
    return mShared->presenter ? mShared->presenter->Screenshot() : TArgbImage();
}

uint32_t TSoftDeviceControl::PresentCount()
{
    std::lock_guard lock(mShared->mutex);
    mShared->ShowHeldPresents();
    return mShared->presenter ? mShared->presenter->PresentCount() : 0;
}

TPresentTally TSoftDeviceControl::PresentTally()
{
    std::lock_guard lock(mShared->mutex);
    mShared->ShowHeldPresents();
    return mShared->presenter ? mShared->presenter->Tally() : TPresentTally();
}

TArgbImage TSoftDeviceControl::ReadPixels(IDirectDrawSurface7* surface)
{
    std::lock_guard lock(mShared->mutex);
    // The cast gives null for a null pointer or a foreign implementation. Comparing the shared
    // state then also refuses a surface that belongs to another soft device.
    auto* own = dynamic_cast<TSoftSurface*>(surface);
    if (!own || &own->Shared() != mShared.get() || !IsColourLayout(own->Pixels().Layout()))
        return TArgbImage();
    // Finishes the frames that concern this surface, so the pixels include what was drawn to it.
    mShared->FinishFrames(own);
    const TPixelBuffer& pixels = own->Pixels();
    TArgbImage image(pixels.Width(), pixels.Height());
    for (int y = 0; y < pixels.Height(); ++y)
        RowToArgb(pixels.Layout(), pixels.Row(y), &image.At(0, y), pixels.Width());
    return image;
}

void TSoftDeviceControl::SetSimd(bool on)
{
    std::lock_guard lock(mShared->mutex);
    mShared->simd = on;
}

void TSoftDeviceControl::SetPresentOnDemand(bool on)
{
    std::lock_guard lock(mShared->mutex);
    // Presents held so far are shown before the mode changes, so none stay behind when holding is
    // switched off.
    mShared->ShowHeldPresents();
    mShared->presentOnDemand = on;
}

void TSoftDeviceControl::SetDamageRendering(bool on)
{
    std::lock_guard lock(mShared->mutex);
    mShared->damage = on;
}
