#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/base/String.h"

// The water temple's six dials without a window. Each dial stands at an
// angle in degrees, 0 being home; it starts at 0, 72, 144, 216 or 288 by one
// random draw. "Down" (and a click) turns a dial -72 and "Up" +5; an angle
// of 360 or more either way is brought back within the turn. A dial at home
// is dimmed to 0.3, one away from it shown at full opacity. Once a check
// finds every dial home, the dials fade out one after another by 0.1 a
// step, and the step after the last has gone the dials are solved. The skip
// turns the dials home one after another, 72 degrees a step.
class DialSet {
public:
    static constexpr int32_t kDials = 6;
    static constexpr int32_t kClickTurn = -72;
    static constexpr int32_t kUpTurn = 5;
    static constexpr float kHomeAlpha = 0.3f;

    // What a step did that the window lets the player hear.
    struct TStepEvents {
        // The skip found its dial home; the rest of the step does not run.
        bool dialHome = false;
        // A dial has faded out and the next begins.
        bool dialFaded = false;
    };

    // Every dial home, at full opacity.
    DialSet() { mAlphas.fill(1.0f); }
    // draw gives the platform's 32-bit random numbers, one per dial.
    explicit DialSet(const std::function<uint32_t()>& draw);

    // False, with nothing changed, for a dial outside 0..5.
    bool Down(int32_t dial) { return Turn(dial, kClickTurn); }
    bool Up(int32_t dial) { return Turn(dial, kUpTurn); }
    void Skip() { mSkipping = true; }

    // The skip's turn of its dial, then, unless that dial was found home,
    // the fade's step; solved the step after the last dial faded out.
    TStepEvents Step();
    // Dims the dials at home (unless they are fading: every dial was home
    // at the last check), shows the others, and notes whether all are home.
    void Check();

    int32_t Angle(int32_t dial) const { return mAngles[dial]; }
    float Alpha(int32_t dial) const { return mAlphas[dial]; }
    bool IsAllHome() const { return mAllHome; }
    int32_t FadeIndex() const { return mFadeIndex; }
    int32_t SkipIndex() const { return mSkipIndex; }
    bool IsSkipping() const { return mSkipping; }
    bool IsSolved() const { return mSolved; }

    // "angle|alpha;" a dial, the alpha with six decimals.
    TString Save() const;
    // The angles of six records as Save writes them, each at full opacity
    // (the saved alphas are not read). Only a text of six whole records
    // whose angles are multiples of 72 from -360 to 360 is taken; false,
    // with the dials left as they are, for any other.
    bool Load(const TString& text);

private:
    bool Turn(int32_t dial, int32_t degrees);
    void StepSkip(TStepEvents& events);
    void StepFade(TStepEvents& events);

    std::array<int32_t, kDials> mAngles{};
    std::array<float, kDials> mAlphas{};
    bool mAllHome = false;
    int32_t mFadeIndex = 0;
    bool mSkipping = false;
    int32_t mSkipIndex = 0;
    bool mSolved = false;
};
