// The water altar's saved dials as the game state hands them back: whatever
// the text, a dial is never left where the skip cannot bring it home, a
// text that is taken reads back from what the dials then write, and the
// skip, the fade and the finish always end.
//
// Bytes: the first byte turns a dial by "Up" before the skip (the dial its
// value modulo 6, that many times 5 degrees over 6), the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/scenes/temple/DialSet.h"

namespace {

// Five steps and a tick at home a dial at most, then six fades of five
// ticks and the tick that solves.
constexpr int kTicksToSolve = DialSet::kDials * 8 + DialSet::kDials * 5 + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    TString text;
    text.Assign(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    DialSet dials;
    if (dials.Load(text)) {
        for (int32_t dial = 0; dial < DialSet::kDials; ++dial)
            if (dials.Angle(dial) % 72 != 0 || dials.Angle(dial) <= -360 || dials.Angle(dial) >= 360 ||
                dials.Alpha(dial) != 1.0f)
                std::abort();
        const TString saved = dials.Save();
        DialSet again;
        if (!again.Load(saved) || std::strcmp(again.Save().CStr(), saved.CStr()) != 0)
            std::abort();
    }

    for (int up = 0; up < data[0] / DialSet::kDials; ++up)
        dials.Up(data[0] % DialSet::kDials);
    dials.Skip();
    for (int tick = 0; tick < kTicksToSolve && !dials.IsSolved(); ++tick)
        if (!dials.Step().dialHome)
            dials.Check();
    if (!dials.IsSolved())
        std::abort();
    return 0;
}
