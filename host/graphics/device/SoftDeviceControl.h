#pragma once
// The soft device as tests steer it: its configuration (adapters, modes,
// formats, budgets, maximum sizes), failures on demand ("fail the Nth call
// of X with code Y", "lose all surfaces now", "still drawing for N polls"),
// the call log, the presented picture and the pixels of any surface.
// Change the configuration only while no other thread calls the device.

#include "host/graphics/api/DirectDraw.h"
#include "host/graphics/device/SoftShared.h"

#include <memory>
#include <string>
#include <vector>

class TSoftDeviceControl {
public:
    explicit TSoftDeviceControl(std::shared_ptr<TSoftShared> shared) : mShared(std::move(shared)) {}

    TSoftDeviceConfig& Config() { return mShared->config; }
    // The adapter of the index (the first one is the primary).
    TSoftAdapter& Adapter(size_t index = 0);

    // The calls nth .. nth + count - 1 of the method ("IDirectDraw7::CreateSurface",
    // "IDirect3DDevice7::EndScene", "DirectDrawCreateEx", ...) from now on
    // answer 'code' and do nothing. TCallGate::kEveryCall fails all of them.
    void FailCall(const std::string& method, uint32_t nth, HRESULT code, uint32_t count = 1);
    void ClearFaults();
    // Every surface becomes lost; TestCooperativeLevel, Restore and
    // RestoreAllSurfaces answer 'cooperativeAnswer' until it is set to DD_OK.
    void LoseAllSurfaces(HRESULT cooperativeAnswer = DD_OK);
    void SetCooperativeAnswer(HRESULT answer);
    // The next 'polls' calls of the kind answer DDERR_WASSTILLDRAWING (a
    // blit or flip that asks to wait takes them all at once).
    void SetStillDrawing(TStillDrawing kind, uint32_t polls);

    void SetCallLog(bool on);
    std::vector<TCallRecord> Calls();
    void ClearCalls();
    int CountCalls(const std::string& method);

    size_t LiveSurfaces();
    uint64_t VideoMemoryUsed(int adapter = 0);

    // What the window shows, from the presenter.
    TArgbImage Screenshot();
    uint32_t PresentCount();
    // The presents so far, those that changed the picture and the
    // rectangles they changed.
    TPresentTally PresentTally();
    // Holds full-screen presents until the picture above or the count is
    // read, which then shows the picture the presents would have left: a
    // test that reads few of its frames saves presenting the rest.
    void SetPresentOnDemand(bool on);
    // The pixels of a surface of this device as ARGB, read whatever its
    // state (empty for depth buffers and foreign surfaces).
    TArgbImage ReadPixels(IDirectDrawSurface7* surface);
    // Draws with the plain inner loops instead of the SSE2 ones.
    void SetSimd(bool on);
    // Draws every frame in full instead of only where it differs from the
    // frame its target holds.
    void SetDamageRendering(bool on);

private:
    std::shared_ptr<TSoftShared> mShared;
};
