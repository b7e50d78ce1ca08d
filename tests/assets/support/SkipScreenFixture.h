#pragma once
// The game as it starts (GameScreenFixture), asked which screens of the
// screen table offer a skip, for the tests that must cover each of them.

#include <cstdint>
#include <set>

#include "tests/assets/support/GameScreenFixture.h"

class SkipScreenFixture : public GameScreenFixture {
protected:
    // Every puzzle window's screen, and any other screen whose scene,
    // opened on a new game, hooks a skip; a screen added to the table is
    // among them by itself.
    std::set<int32_t> ScreensWithASkip();
};
