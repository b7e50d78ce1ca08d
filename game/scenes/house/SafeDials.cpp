/*
 * Holds the values of three dials and tells when they match the combination. Click turns one dial,
 * Check or Solve marks the dials solved, and the values go to and from a text for the saved game.
 */
#include "game/scenes/house/SafeDials.h"

#include <algorithm>

#include "game/scenes/BoardRecords.h"

SafeDials::ETurn SafeDials::Click(int32_t dial)
{
    mTouched = true;
    if (dial < 0 || dial >= kDialCount || mSolved || IsLocked(dial))
        return ETurn::kIgnored;
    const int32_t first = dial * kValuesPerDial;
    // Counts within the dial's own ten: dial 1 at 19 becomes 10 + (9 + 1) % 10 = 10.
    mValues[dial] = first + (mValues[dial] - first + 1) % kValuesPerDial;
    return IsLocked(dial) ? ETurn::kLocked : ETurn::kTurned;
}

void SafeDials::Check()
{
    if (AreAllLocked())
        mSolved = true;
}

bool SafeDials::AreAllLocked() const { return IsLocked(0) && IsLocked(1) && IsLocked(2); }

void SafeDials::Solve()
{
    mValues = kCombination;
    mTouched = true;
    mSolved = true;
}

int32_t SafeDials::ClicksToCombination(int32_t dial) const
{
    // The added ten keeps the difference from going negative: dial 0 at 5 needs (3 - 5 + 10) % 10
    // = 8 clicks.
    return (kCombination[dial] - mValues[dial] + kValuesPerDial) % kValuesPerDial;
}

TString SafeDials::KeptText() const { return EncodeBoardRecords({{mValues.begin(), mValues.end()}}); }

bool SafeDials::RestoreKept(const TString& text)
{
    const auto values = DecodeBoardRecord(text, kDialCount);
    if (!values)
        return false;
    // All values are checked before the copy, so a refused text changes nothing.
    for (int32_t dial = 0; dial < kDialCount; ++dial)
        if ((*values)[size_t(dial)] / kValuesPerDial != dial)
            return false;
    std::copy(values->begin(), values->end(), mValues.begin());
    return true;
}
