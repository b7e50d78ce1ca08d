#include "game/scenes/temple/DialSet.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int32_t kFullTurn = 360;
constexpr int32_t kSkipTurn = 72;
constexpr int32_t kStartPositions = 5;
// The fade's step is the single-precision tenth taken in double precision:
// from 0.3 it leaves a trace above 0 after three steps, so a dial takes
// four steps and a fifth to move on.
constexpr float kFadeStep = 0.1f;

// In double precision the largest draw stays below 5; in single precision
// it would round up to it.
int32_t StartAngle(uint32_t draw)
{
    return kSkipTurn * int32_t(double(draw) * 2.3283064365386963e-10 * kStartPositions);
}

// The whole field must be the number: the game only ever writes plain
// integers there.
bool ReadAngle(std::string_view field, int32_t& angle)
{
    const char* last = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), last, angle);
    return error == std::errc() && stop == last && angle % kSkipTurn == 0 && std::abs(angle) <= kFullTurn;
}

}  // namespace

DialSet::DialSet(const std::function<uint32_t()>& draw)
{
    for (int32_t dial = 0; dial < kDials; ++dial) {
        mAngles[dial] = StartAngle(draw());
        mAlphas[dial] = 1.0f;
    }
}

bool DialSet::Turn(int32_t dial, int32_t degrees)
{
    if (dial < 0 || dial >= kDials)
        return false;
    mAngles[dial] = (mAngles[dial] + degrees) % kFullTurn;
    return true;
}

DialSet::TStepEvents DialSet::Step()
{
    TStepEvents events;
    StepSkip(events);
    if (!events.dialHome)
        StepFade(events);
    return events;
}

void DialSet::StepSkip(TStepEvents& events)
{
    if (!mSkipping || mSkipIndex >= kDials)
        return;
    int32_t& angle = mAngles[mSkipIndex];
    angle %= kFullTurn;
    if (angle == 0) {
        ++mSkipIndex;
        events.dialHome = true;
        return;
    }
    // An angle that "Up" left off the 72-degree steps ends its way home in
    // one short step rather than passing home for ever. A full turn down is
    // left for the next step to find home, as a click would have it.
    angle = std::abs(angle) < kSkipTurn ? 0 : angle - kSkipTurn;
    if (angle < -kFullTurn)
        angle %= kFullTurn;
}

void DialSet::StepFade(TStepEvents& events)
{
    if (mFadeIndex >= kDials) {
        mSolved = true;
        return;
    }
    if (!mAllHome)
        return;
    float& alpha = mAlphas[mFadeIndex];
    if (alpha > 0.0f) {
        alpha = float(double(alpha) - double(kFadeStep));
        return;
    }
    alpha = 0.0f;
    ++mFadeIndex;
    events.dialFaded = true;
}

void DialSet::Check()
{
    bool allHome = true;
    for (int32_t dial = 0; dial < kDials; ++dial) {
        if (mAngles[dial] != 0) {
            mAlphas[dial] = 1.0f;
            allHome = false;
        } else if (!mAllHome) {
            mAlphas[dial] = kHomeAlpha;
        }
    }
    mAllHome = allHome;
}

TString DialSet::Save() const
{
    TString text;
    char chars[64];
    for (int32_t dial = 0; dial < kDials; ++dial) {
        const char* end = std::to_chars(chars, chars + sizeof chars, mAngles[dial]).ptr;
        text.Append(chars, int(end - chars));
        text += '|';
        // "%f" as the C locale writes it, whatever the process's locale.
        end = std::to_chars(chars, chars + sizeof chars, double(mAlphas[dial]), std::chars_format::fixed, 6).ptr;
        text.Append(chars, int(end - chars));
        text += ';';
    }
    return text;
}

bool DialSet::Load(const TString& text)
{
    const std::string_view records(text.CStr(), size_t(text.Length()));
    std::array<int32_t, kDials> angles{};
    size_t start = 0;
    for (int32_t& angle : angles) {
        const size_t bar = records.find('|', start);
        if (bar == std::string_view::npos || !ReadAngle(records.substr(start, bar - start), angle))
            return false;
        const size_t end = records.find(';', bar + 1);
        if (end == std::string_view::npos)
            return false;
        angle %= kFullTurn;
        start = end + 1;
    }
    mAngles = angles;
    mAlphas.fill(1.0f);
    return true;
}
