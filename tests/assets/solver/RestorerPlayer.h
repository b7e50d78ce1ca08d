#pragma once
// The player of the restorer's easel (20008): the blade taken in hand from
// the inventory bar, then each stain, in the scene's order, scraped by a
// click 20 px below a pixel where the blade's edge meets that stain and no
// other, until the painting is restored. It never skips, and fails naming
// the stain when no such pixel exists in the shipped pictures.

#include <optional>

#include "core/base/Rect.h"
#include "tests/assets/support/WalkthroughDriver.h"

class CGameScenario;
struct CSpecialSprite;

class TRestorerPlayer : public IPuzzlePlayer {
public:
    // The blade bites this far above the pointer's tip.
    static constexpr int32_t kBladeAbovePointer = 20;

    bool Solve(WalkthroughDriver& driver) override;
    // Where a click scrapes the stain and no other: the middle of the
    // pixels the stain alone holds, moved below by the blade's reach, or
    // none when it holds no pixel alone.
    static std::optional<TPoint> ScrapePoint(const CGameScenario& scene, const CSpecialSprite& stain);
};
