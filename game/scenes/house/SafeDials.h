#pragma once

#include <array>
#include <cstdint>

#include "core/base/String.h"

// The three number dials of the professor's safe. Dial d shows one of
// 10·d .. 10·d + 9 (a value is also the index of the picture that shows it)
// and starts at 1, 14, 20; a click turns it one on, from the last back to
// the first. A dial that shows its number of the combination 3, 12, 22 is
// locked: clicks leave it, though any click counts as the player touching
// the dials. The safe counts as solved only when Check runs on a frame
// after the last dial locked, not in the click itself.
class SafeDials {
public:
    static constexpr int32_t kDialCount = 3;
    static constexpr int32_t kValuesPerDial = 10;

    // What a click on a dial did.
    enum class ETurn { kIgnored, kTurned, kLocked };

    static constexpr std::array<int32_t, kDialCount> kStart = {1, 14, 20};

    explicit SafeDials(const std::array<int32_t, kDialCount>& start = kStart) : mValues(start) {}

    ETurn Click(int32_t dial);
    // Sets solved once every dial shows its number.
    void Check();
    // Every dial at its number and solved at once, as the skip does.
    void Solve();

    int32_t Value(int32_t dial) const { return mValues[dial]; }
    static int32_t Combination(int32_t dial) { return kCombination[dial]; }
    bool IsLocked(int32_t dial) const { return mValues[dial] == kCombination[dial]; }
    // Every dial shows its number: the safe is solved at the next check.
    bool AreAllLocked() const;
    bool IsTouched() const { return mTouched; }
    bool IsSolved() const { return mSolved; }
    // Clicks that turn the dial from its value to its number.
    int32_t ClicksToCombination(int32_t dial) const;

    // The dials' values as the saved game keeps them: one board record of
    // the three values.
    TString KeptText() const;
    // The values of a kept text, each within its own dial's ten; false,
    // leaving the dials, for any other text.
    bool RestoreKept(const TString& text);

private:
    static constexpr std::array<int32_t, kDialCount> kCombination = {3, 12, 22};

    std::array<int32_t, kDialCount> mValues;
    bool mTouched = false;
    bool mSolved = false;
};
