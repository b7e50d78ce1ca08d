#pragma once
// The state all objects of one soft graphics device share: the configuration,
// the call gate, the live surfaces, the video memory in use, the answers the
// control object set, and the presenter. One mutex guards it and every call:
// two threads calling the device at once (the cursor thread and the main
// thread) are served one after the other.

#include "host/graphics/damage/FrameLedger.h"
#include "host/graphics/device/CallGate.h"
#include "host/graphics/device/SoftAdapter.h"
#include "host/graphics/presenters/Presenter.h"

#include <memory>
#include <mutex>
#include <set>
#include <vector>

class TFrameRecorder;
class TSoftSurface;

// Operations the control object can make report "still drawing".
enum class TStillDrawing { Flip, FlipStatus, BltStatus, Blt, Count };

struct TSoftShared {
    std::recursive_mutex mutex;
    TSoftDeviceConfig config = DefaultSoftConfig();
    TCallGate gate;
    std::set<TSoftSurface*> surfaces;
    std::vector<uint64_t> videoUsed;  // bytes per adapter
    HRESULT cooperativeAnswer = DD_OK;
    uint32_t stillDrawing[size_t(TStillDrawing::Count)] = {};
    std::shared_ptr<IPresenter> presenter;
    bool simd = true;    // the SSE2 inner loops (false: the plain ones)
    bool damage = true;  // frames drawn only where they differ from the last (false: in full)
    TFrameLedger ledger;
    // The one device whose scene holds recorded commands not yet drawn.
    TFrameRecorder* recording = nullptr;
    // While set, full-screen presents are held until the picture is read
    // (the control's screenshot or count of presents): a test that looks at
    // few of the frames it plays saves presenting the others. Every write to
    // a primary surface presents its area, so the held areas shown with the
    // pixels of the moment give the picture the presents would have left;
    // what changes the pixels without a present shows the held ones first.
    bool presentOnDemand = false;
    TSoftSurface* heldPrimary = nullptr;
    std::vector<RECT> heldAreas;

    // Runs one interface call: the gate may answer instead of the body; the
    // call is logged with the text of 'args' when logging is on.
    template <class Body, class Args> HRESULT Call(const char* method, Body&& body, Args&& args)
    {
        std::lock_guard lock(mutex);
        HRESULT result = gate.Enter(method);
        if (result == S_OK)
            result = body();
        if (gate.Logging())
            gate.Record(method, args(), result);
        return result;
    }

    // The adapter, or the default one when the index no longer exists.
    const TSoftAdapter& Adapter(int index) const;
    bool ChargeVideo(int adapter, uint64_t bytes);
    void ReleaseVideo(int adapter, uint64_t bytes);
    uint64_t VideoFree(int adapter) const;
    // Takes one "still drawing" answer of the kind when one is left.
    bool TakeStillDrawing(TStillDrawing kind);
    // Draws the recorded commands that the surface's pixels depend on or
    // that use them (any surface: null), before they are read or written.
    void FinishFrames(const TSoftSurface* surface = nullptr);
    // Holds a full-screen present of the primary surface's area.
    void HoldPresent(TSoftSurface* primary, const RECT& area);
    // Shows the held presents, before the surface's pixels change without
    // a present of their own (any surface: null).
    void ShowHeldPresents(const TSoftSurface* surface = nullptr);
};

// A getter's answer: the value into 'out', or DDERR_INVALIDPARAMS without one.
template <class T> HRESULT Give(T* out, const T& value)
{
    if (!out)
        return DDERR_INVALIDPARAMS;
    *out = value;
    return DD_OK;
}

// The state of one DirectDraw object that its surfaces share with it.
struct TSoftDisplay {
    int adapter = 0;
    HWND window = 0;
    uint32_t cooperativeFlags = 0;
    bool modeSet = false;
    TDisplayMode mode;  // the current display mode (the desktop until one is set)
    TSoftSurface* primary = nullptr;

    bool FullScreen() const
    {
        return (cooperativeFlags & (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)) == (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    }
};

// The layout of a display mode's bit count (8 bits: a palette).
TPixelLayout LayoutOfMode(int bitsPerPixel);
