// The shipped boat engine against its player: every start the window's
// random draw can lay, in the order it lays it, reaches a chain (one graph
// of every board the starts reach, searched backwards from the chains),
// and the player's breadth-first search finds the fewest clicks from a
// sample of them; and the player wiring the shipped engine on screen
// through the mouse until the puzzle is finished.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/village/BoatEngine.h"
#include "host/system/CRand.h"
#include "tests/assets/solver/BoatEnginePlayer.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

using TBoard = TBoatEnginePlayer::TBoard;

class BoatEngineSearch : public GameScreenFixture {
protected:
    const CBoatEngine* OpenEngine()
    {
        SwitchTo(CBoatEngine::kScreenId);
        TWindow* window = FindInTopModal("boatengine");
        return window && window->IsKindOf(CBoatEngine::ClassId()) ? static_cast<const CBoatEngine*>(window) : nullptr;
    }
};

// A number of the C library's that the board's draw scales to the index,
// as the draw scales it.
int32_t DrawFor(size_t index, size_t wireCount)
{
    const double range = double(wireCount) - 1.0;
    for (int32_t value = 0; value <= WireBoard::kRandMax; ++value)
        if (int64_t(double(value) / double(WireBoard::kRandMax) * range) == int64_t(index))
            return value;
    return -1;
}

// Every board of four the random start can lay, in its order: each ordered
// four of distinct wires that the board, given the draws for them, lays as
// drawn (after them the draws run through every wire, so that a start
// with a refused wire still ends).
std::set<TBoard> RandomStarts(const WireBoard& rules)
{
    const size_t count = rules.Wires().size();
    std::vector<int32_t> draws;
    for (size_t index = 0; index < count; ++index)
        draws.push_back(DrawFor(index, count));
    std::set<TBoard> starts;
    TBoard drawn(WireBoard::kStartWires);
    const auto lay = [&](auto& self, size_t depth) -> void {
        if (depth == drawn.size()) {
            size_t next = 0;
            WireBoard board(rules.Wires(), [&] {
                const size_t at = next++;
                return draws[at < drawn.size() ? drawn[at] : (at - drawn.size()) % count];
            });
            board.Place({});
            board.PlaceRandomWires();
            if (board.Board() == drawn)
                starts.insert(drawn);
            return;
        }
        for (size_t wire = 0; wire < count; ++wire) {
            if (std::find(drawn.begin(), drawn.begin() + ptrdiff_t(depth), wire) != drawn.begin() + ptrdiff_t(depth))
                continue;
            drawn[depth] = wire;
            self(self, depth + 1);
        }
    };
    lay(lay, 0);
    return starts;
}

// The fewest clicks from each board the starts reach to a chain: every
// board reached by clicks from the starts, then the search backwards from
// the chains among them.
std::map<TBoard, int> ClicksToAChain(const WireBoard& rules, const std::set<TBoard>& starts,
                                     const std::vector<int32_t>& connectors)
{
    std::map<TBoard, std::vector<TBoard>> reachedFrom;
    std::deque<TBoard> frontier(starts.begin(), starts.end());
    for (const TBoard& start : starts)
        reachedFrom[start];
    while (!frontier.empty()) {
        const TBoard board = frontier.front();
        frontier.pop_front();
        for (const int32_t connector : connectors) {
            const TBoard next = TBoatEnginePlayer::AfterClick(rules, board, connector);
            const bool isNew = !reachedFrom.contains(next);
            reachedFrom[next].push_back(board);
            if (isNew)
                frontier.push_back(next);
        }
    }
    std::map<TBoard, int> clicks;
    for (const auto& [board, from] : reachedFrom)
        if (WireBoard::IsChain(rules.Wires(), board)) {
            clicks[board] = 0;
            frontier.push_back(board);
        }
    while (!frontier.empty()) {
        const TBoard board = frontier.front();
        frontier.pop_front();
        for (const TBoard& before : reachedFrom.at(board))
            if (clicks.emplace(before, clicks.at(board) + 1).second)
                frontier.push_back(before);
    }
    return clicks;
}

TEST_F(BoatEngineSearch, EveryRandomStartOfTheShippedListsReachesAChainByTheFewestClicks)
{
    const CBoatEngine* engine = OpenEngine();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(engine->Board(), nullptr);
    const WireBoard& rules = *engine->Board();
    std::vector<int32_t> connectors;
    for (const CBoatConnector& connector : engine->Connectors())
        connectors.push_back(connector.id);

    const std::set<TBoard> starts = RandomStarts(rules);
    ASSERT_FALSE(starts.empty());
    // The game's own draws lay none but these.
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        CSrand(seed);
        WireBoard board(rules.Wires(), CRand);
        board.Place({});
        board.PlaceRandomWires();
        EXPECT_TRUE(starts.contains(board.Board()))
            << "seed " << seed << ": " << TBoatEnginePlayer::Describe(rules.Wires(), board.Board());
    }

    const std::map<TBoard, int> fewest = ClicksToAChain(rules, starts, connectors);
    // The player's own search, alone from each start, is too slow for all of
    // them: the first start of each number of clicks and every 50th.
    std::map<int, TBoard> firstOfClicks;
    size_t nth = 0;
    for (const TBoard& start : starts) {
        const std::string named = TBoatEnginePlayer::Describe(rules.Wires(), start);
        const auto known = fewest.find(start);
        if (known == fewest.end()) {
            ADD_FAILURE() << "no chain is reachable from the wires " << named;
            continue;
        }
        const bool first = firstOfClicks.emplace(known->second, start).second;
        if (!first && nth++ % 50 != 0)
            continue;
        SCOPED_TRACE(named);
        const auto clicks = TBoatEnginePlayer::ShortestClicks(rules, start, connectors);
        ASSERT_TRUE(clicks.has_value());
        EXPECT_EQ(int(clicks->size()), known->second);
        WireBoard played(rules);
        played.Place(start);
        for (const int32_t connector : *clicks)
            played.Click(connector);
        EXPECT_TRUE(played.IsComplete());
    }
    // The script's words promise a chain within seven clicks of any start.
    ASSERT_FALSE(firstOfClicks.empty());
    EXPECT_LE(firstOfClicks.rbegin()->first, 7);
}

class BoatEnginePlayer : public WalkthroughDriver {};

TEST_F(BoatEnginePlayer, ThePlayersClicksWireTheShippedEngineFromTheGamesOwnStart)
{
    StartFrom({"Mechanic",
               CBoatEngine::kScreenId,
               {{"ChapterID", "2"},
                {"StartingLetter", "1"},
                {"StartingLetterClose", "1"},
                {"CH01MapsFirstOpen", "1"},
                {"ProfHauseFinished", "1"},
                {"MuseumFinished", "1"}}});
    ASSERT_FALSE(HasFatalFailure());
    TBoatEnginePlayer player;
    EXPECT_TRUE(player.Solve(*this));
    EXPECT_EQ(GameState("BoatEngineIsFinished"), "1");
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

}  // namespace
