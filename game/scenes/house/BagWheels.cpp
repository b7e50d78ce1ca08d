/*
 * Holds the lock's digits together with a solved flag that is set again whenever a click, a skip
 * or a restored text changes them. Digits given to the constructor are wrapped into range, while a
 * kept text with a digit too high is refused whole. Once the flag is set, clicks return before
 * touching a wheel.
 */
#include "game/scenes/house/BagWheels.h"

#include <algorithm>

#include "game/scenes/BoardRecords.h"

namespace {

// The wheels stand stepped, each one a row higher and a little to the left
// of the one below.
const std::array<TRect, BagWheels::kWheels> kAreas{
    TRect(875, 505, 984, 538),
    TRect(851, 472, 960, 505),
    TRect(828, 439, 937, 472),
    TRect(809, 406, 918, 439),
};

// The second remainder handles negatives: -2 stays -2 after the first, becomes 8 with kDigits
// added, and stays 8.
int32_t Digit(int32_t value) { return ((value % BagWheels::kDigits) + BagWheels::kDigits) % BagWheels::kDigits; }

}  // namespace

BagWheels::BagWheels(const TValues& values)
{
    for (int32_t wheel = 0; wheel < kWheels; ++wheel)
        mValues[wheel] = Digit(values[wheel]);
}

BagWheels::TTurn BagWheels::Click(const TPoint& point)
{
    TTurn turn;
    if (mSolved)
        return turn;
    for (int32_t wheel = 0; wheel < kWheels; ++wheel) {
        if (!kAreas[wheel].Contains(point))
            continue;
        mValues[wheel] = Digit(mValues[wheel] + 1);
        turn = {wheel, mValues[wheel] == kCombination[wheel]};
        break;
    }
    mSolved = mValues == kCombination;
    return turn;
}

void BagWheels::Solve()
{
    mValues = kCombination;
    mSolved = true;
}

TString BagWheels::KeptText() const { return EncodeBoardRecords({{mValues.begin(), mValues.end()}}); }

bool BagWheels::RestoreKept(const TString& text)
{
    const auto digits = DecodeBoardRecord(text, kWheels);
    if (!digits || std::any_of(digits->begin(), digits->end(), [](int32_t digit) { return digit >= kDigits; }))
        return false;
    // Copied only after the whole record has passed, so a refused text changes neither the wheels
    // nor the solved flag.
    std::copy(digits->begin(), digits->end(), mValues.begin());
    mSolved = mValues == kCombination;
    return true;
}

TRect BagWheels::Area(int32_t wheel) { return wheel >= 0 && wheel < kWheels ? kAreas[wheel] : TRect(); }

int32_t BagWheels::ClicksToDigit(int32_t wheel, int32_t value)
{
    if (wheel < 0 || wheel >= kWheels)
        return 0;
    // Wheels turn only upwards, so wheel 0 showing 9 needs 7 - 9 = -2, wrapped to 8 clicks.
    return Digit(kCombination[wheel] - Digit(value));
}
