#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/base/Vector.h"

// What the scene model, the scene windows, the hint search and the bars ask
// of the particle overlay that lies over every scene: where its next effect
// starts, which effect is current, where an effect travels to and how wide
// it spreads, starts, stops, whether one runs, and the button flash. The
// overlay window registers itself while it exists; until then nothing
// starts.
class IParticleOverlay {
public:
    virtual ~IParticleOverlay() = default;

    // Null while no overlay exists.
    static IParticleOverlay* GetInstance();
    // Null when the overlay goes.
    static void SetInstance(IParticleOverlay* overlay);

    // The point at which the next ResetFx places its effect.
    virtual void SetFxPoint(int32_t x, int32_t y) = 0;
    virtual void SelectFx(const TString& name) = 0;
    // The travel end point of the named effect's later starts.
    virtual void SetFxSource(int32_t x, int32_t y, const TString& name) = 0;
    // Starts the named effect (the current one for an empty name).
    virtual void ResetFx(const TString& name, bool clearNext, bool drawnByOwner) = 0;
    // The oval radii of the named effect's later starts.
    virtual void SetFxTarget(const TString& name, float radiusX, float radiusY) = 0;
    // Stops the first running effect of the name.
    virtual void StopFx(const TString& name) = 0;
    // Whether an effect of the name runs (any effect for an empty name).
    virtual bool IsFxRunning(const TString& name) = 0;
    // The button flash at the point, in screen pixels.
    virtual void DoAnim(const TVec2& point) = 0;
};
