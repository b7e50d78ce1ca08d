#pragma once

#include <array>
#include <cstdint>

#include "core/base/Rect.h"
#include "core/base/String.h"

// The professor's bag lock: four wheels of digits 0 to 9, each turned one
// digit on by a click in its own area, 9 on to 0. Wheel 0 is the lowest on
// screen, wheel 3 the highest; the areas are half-open, so a click on the
// border between two wheels turns the lower one. The lock opens once all
// four read 7, 3, 9, 1 after a click; an open lock takes no more clicks.
class BagWheels {
public:
    static constexpr int32_t kWheels = 4;
    static constexpr int32_t kDigits = 10;
    using TValues = std::array<int32_t, kWheels>;
    static constexpr TValues kCombination{7, 3, 9, 1};

    // What a click did: the wheel it turned (-1: none), and whether that
    // wheel has just come to its digit.
    struct TTurn {
        int32_t wheel = -1;
        bool arrived = false;
    };

    // Values outside 0..9 are brought into it.
    explicit BagWheels(const TValues& values = {});

    TTurn Click(const TPoint& point);
    // The lock set to the combination and open.
    void Solve();

    bool IsSolved() const { return mSolved; }
    const TValues& Values() const { return mValues; }

    // The wheels as the saved game keeps them: one board record of the four
    // digits, lowest wheel first.
    TString KeptText() const;
    // The digits of a kept text, the lock open when they are the
    // combination; false, leaving the wheels, for any other text.
    bool RestoreKept(const TString& text);

    // The area in window coordinates that turns the wheel.
    static TRect Area(int32_t wheel);
    // How many clicks bring the wheel from the value to its digit.
    static int32_t ClicksToDigit(int32_t wheel, int32_t value);

private:
    TValues mValues;
    bool mSolved = false;
};
