#pragma once
// A particle overlay that writes every request as one line, for the tests of
// the scene model, the hint search and the bars.

#include <set>
#include <string>
#include <vector>

#include "game/scenario/ParticleOverlay.h"

// Lines: "point 10,20", "select PickParticle", "source 5,6 RunningParticle",
// "target HintParticle 7.5,3", "reset  0 0", "stop HintFeltUp",
// "flash 10,20". It installs
// itself while it lives; an effect counts as running from its reset to its
// stop.
class TRecordingOverlay : public IParticleOverlay {
public:
    TRecordingOverlay() { SetInstance(this); }
    ~TRecordingOverlay() override { SetInstance(nullptr); }

    void SetFxPoint(int32_t x, int32_t y) override;
    void SelectFx(const TString& name) override;
    void SetFxSource(int32_t x, int32_t y, const TString& name) override;
    void ResetFx(const TString& name, bool clearNext, bool drawnByOwner) override;
    void SetFxTarget(const TString& name, float radiusX, float radiusY) override;
    void StopFx(const TString& name) override;
    bool IsFxRunning(const TString& name) override;
    void DoAnim(const TVec2& point) override;

    std::vector<std::string> calls;
    std::multiset<std::string> running;
};
