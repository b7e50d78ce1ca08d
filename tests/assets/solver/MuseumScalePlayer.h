#pragma once
// The way through the museum scale: a split of the seven objects' weights
// into two equal pans, each object still in the mini-game bar taken in hand
// and laid on its pan, an object the scale laid by itself on the other pan
// carried across, then the wait until the beam stands level.

#include <array>
#include <optional>

#include "game/scenes/museum/ScaleModel.h"
#include "tests/assets/support/WalkthroughDriver.h"

class TMuseumScalePlayer : public IPuzzlePlayer {
public:
    using TWeights = std::array<int32_t, ScaleModel::kKinds>;
    using TSplit = std::array<ScaleModel::EPan, ScaleModel::kKinds>;

    // A pan for each kind so that both pans weigh the same, the first in a
    // fixed order, so that the scale ends the same whichever object it laid
    // by itself; none when no split balances.
    static std::optional<TSplit> BalancedSplit(const TWeights& weights);
    // The object of the kind taken from the bar (or lifted off the scale)
    // and laid on the pan once the beam is at rest; false, with a failure,
    // when it does not come to rest there.
    static bool Lay(WalkthroughDriver& driver, int32_t kind, ScaleModel::EPan pan);
    // As Lay up to its last click: the object in hand, the pointer over the
    // pan; where the click lays it, or none, with a failure.
    static std::optional<TPoint> Aim(WalkthroughDriver& driver, int32_t kind, ScaleModel::EPan pan);

    bool Solve(WalkthroughDriver& driver) override;
};
