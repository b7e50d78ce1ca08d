#pragma once
// The way through the boat engine's wiring: the fewest connector clicks
// that turn the wires laid now into a chain, found by a breadth-first
// search over boards under the engine's own rules, each click on its
// connector's middle, then the wait for the chain test of the next tick.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/village/WireBoard.h"
#include "tests/assets/support/WalkthroughDriver.h"

class TBoatEnginePlayer : public IPuzzlePlayer {
public:
    // Wire indices in the board's order, which the chain test reads.
    using TBoard = std::vector<size_t>;

    // The board after a click on the connector, by the rules' own click.
    static TBoard AfterClick(WireBoard rules, const TBoard& board, int32_t connector);
    // The shortest run of clicks among the connectors from the board to a
    // chain (none when it is one already); nothing when no chain is
    // reachable.
    static std::optional<std::vector<int32_t>> ShortestClicks(const WireBoard& rules, const TBoard& start,
                                                              const std::vector<int32_t>& connectors);
    // "3 (3-4), 7 (4-6)": each wire by its index and its ends, for a failure
    // to name the board.
    static std::string Describe(const std::vector<WireBoard::TWire>& wires, const TBoard& board);

    // Clicks on the connectors, in their order, that swing wires and leave
    // no chain, at most that many: how many were made (fewer when the start
    // leaves fewer; a click that does not swing the wires as the rules do
    // is a failure, and ends them).
    static int32_t SwingWithoutChain(WalkthroughDriver& driver, int32_t most);
    bool Solve(WalkthroughDriver& driver) override;
};
