// The boat engine's wiring rules without a window: clicks that swing the
// wires to their successors, the quicksort whose order of equal first ends
// decides the chain test, the chain test itself, the skip's chain, the
// random start on thin data, and the board kept across visits.

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/village/WireBoard.h"

namespace {

using TWire = WireBoard::TWire;
using TBoard = std::vector<size_t>;

TWire W(int32_t first, int32_t second, int32_t nextAtFirst = -1, int32_t nextAtSecond = -1, bool picture = true)
{
    return TWire{first, second, nextAtFirst, nextAtSecond, picture, false};
}

// A source that must not be drawn from.
int32_t NoDraw()
{
    ADD_FAILURE() << "a random number was drawn";
    return 0;
}

WireBoard Placed(const std::vector<TWire>& wires, const TBoard& board)
{
    WireBoard wireBoard(wires, NoDraw);
    wireBoard.Place(board);
    return wireBoard;
}

TBoard PlacedFlags(const WireBoard& board)
{
    TBoard placed;
    for (size_t index = 0; index < board.Wires().size(); ++index)
        if (board.Wires()[index].placed)
            placed.push_back(index);
    return placed;
}

TEST(WireBoard, AClickSwingsEachWireEndingAtTheConnectorToItsSuccessorThere)
{
    const struct {
        const char* name;
        std::vector<TWire> wires;
        TBoard board;
        int32_t connector;
        TBoard after;
        bool swung;
    } cases[] = {
        {"no wire ends there", {W(1, 2, 1, 1), W(3, 4)}, {0}, 5, {0}, false},
        {"first end", {W(1, 2, 1, 2), W(1, 3), W(2, 3)}, {0}, 1, {1}, true},
        {"second end", {W(1, 2, 1, 2), W(1, 3), W(2, 3)}, {0}, 2, {2}, true},
        {"both ends there: the first end's", {W(3, 3, 1, 2), W(1, 3), W(2, 3)}, {0}, 3, {1}, true},
        {"no successor: the wire leaves", {W(1, 2, -1, 0), W(3, 4)}, {0, 1}, 1, {1}, false},
        {"a successor past the list", {W(1, 2, 2, 0), W(3, 4)}, {0, 1}, 1, {1}, false},
        {"a successor without a picture", {W(1, 2, 1, 0), W(3, 4, -1, -1, false)}, {0}, 1, {}, false},
        {"its own successor: it stays", {W(1, 2, 0, 0), W(3, 4)}, {0, 1}, 1, {0, 1}, true},
        {"two wires to one successor: it lies once", {W(1, 2, 2, -1), W(1, 3, 2, -1), W(1, 4)}, {0, 1}, 1, {2}, true},
        {"a successor already on the board stays once", {W(1, 2, 1, -1), W(2, 4)}, {0, 1}, 1, {1}, true},
        // Without a picture the skip's wire cannot be taken off again.
        {"a wire without a picture stays", {W(1, 2, -1, -1, false), W(3, 4)}, {0}, 1, {0}, false},
        // A wire swung to by one wire and leaving as another's successor.
        {"swapping two wires", {W(1, 2, 1, -1), W(1, 3, 0, -1)}, {0, 1}, 1, {0, 1}, true},
        // The board comes out sorted by first end.
        {"the board sorted", {W(5, 6), W(1, 2, 2, -1), W(3, 4)}, {0, 1}, 1, {2, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WireBoard board = Placed(c.wires, c.board);
        EXPECT_EQ(board.Click(c.connector), c.swung);
        EXPECT_EQ(board.Board(), c.after);
        TBoard sorted = c.after;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(PlacedFlags(board), sorted);
    }
}

TEST(WireBoard, EachEndsReachIsWhereTheClickThereLaysTheWire)
{
    // At connector 1 the wires swing round 1-2, 1-3, 4-1; besides, a wire
    // that is its own successor (3-4 at 3), one that leaves (1-3 at 3), one
    // whose successor has no picture (3-4 at 4), one ending twice at a
    // connector (2-2), and successors lying the other way round.
    const std::vector<TWire> wires = {W(1, 2, 1, 3), W(1, 3, 2, -1), W(4, 1, 4, 0),
                                      W(2, 2, 0, 1), W(3, 4, 4, 5),  W(4, 2, -1, -1, false)};
    for (size_t wire = 0; wire < wires.size(); ++wire) {
        for (const int32_t end : {wires[wire].first, wires[wire].second}) {
            SCOPED_TRACE(testing::Message() << "wire " << wire << " clicked at " << end);
            WireBoard board = Placed(wires, {wire});
            const std::optional<int32_t> reach = board.Reach(wire, end);
            board.Click(end);
            std::vector<std::pair<int32_t, int32_t>> lying;
            for (const size_t index : board.Board())
                lying.emplace_back(board.Wires()[index].first, board.Wires()[index].second);
            if (!reach) {
                EXPECT_EQ(lying.size(), wires[wire].hasPicture ? 0u : 1u);
                continue;
            }
            ASSERT_EQ(lying.size(), 1u);
            const bool fromEnd = lying[0].first == end && lying[0].second == *reach;
            const bool fromReach = lying[0].second == end && lying[0].first == *reach;
            EXPECT_TRUE(fromEnd || fromReach) << lying[0].first << "-" << lying[0].second << ", reach " << *reach;
        }
    }
}

TEST(WireBoard, AWireKeepsItsStrandAsItSwings)
{
    const struct {
        const char* name;
        std::vector<TWire> wires;
        TBoard board;
        int32_t connector;
        // By wire index, -1 off the board.
        std::vector<int32_t> strands;
    } cases[] = {
        {"laid afresh in the board's order", {W(1, 2), W(3, 4), W(5, 6)}, {2, 0}, 9, {1, -1, 0}},
        {"a swing hands the strand on", {W(1, 2, 2, -1), W(3, 4), W(1, 5)}, {1, 0}, 1, {-1, 0, 1}},
        {"its own successor keeps it", {W(1, 2, 0, -1), W(3, 4)}, {1, 0}, 1, {1, 0}},
        {"two swapping swap strands", {W(1, 2, 1, -1), W(1, 3, 0, -1)}, {0, 1}, 1, {1, 0}},
        {"two to one: the first's", {W(1, 2, 2, -1), W(1, 3, 2, -1), W(1, 4)}, {1, 0}, 1, {-1, -1, 1}},
        {"a successor lying still keeps its own", {W(1, 2, 1, -1), W(2, 4)}, {0, 1}, 1, {-1, 1}},
        {"one leaving takes its strand", {W(1, 2), W(1, 3, 2, -1), W(1, 4)}, {0, 1}, 1, {-1, -1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WireBoard board = Placed(c.wires, c.board);
        board.Click(c.connector);
        std::vector<int32_t> strands;
        for (size_t wire = 0; wire < c.wires.size(); ++wire)
            strands.push_back(board.Strand(wire));
        EXPECT_EQ(strands, c.strands);
    }
}

TEST(WireBoard, TheQuicksortsOrderOfEqualFirstEndsDecidesTheChain)
{
    // From connector 2 the chain goes on by c to the goal, or dead-ends by b
    // at 3.
    const std::vector<TWire> wires = {W(0, 1), W(1, 2), W(2, 3), W(2, 7)};
    enum : size_t { start, a, b, c };
    const struct {
        TBoard before;
        TBoard sorted;
        bool complete;
    } cases[] = {
        // Pivot c: a moves to the front, c past b to the back.
        {{c, b, start, a}, {start, a, b, c}, false},
        // Pivot b: it ends up last, behind c.
        {{b, c, start, a}, {start, a, c, b}, true},
        {{start, a, c, b}, {start, a, c, b}, true},
    };
    for (const auto& c : cases) {
        WireBoard board = Placed(wires, c.before);
        // A click where no wire ends sorts the board all the same.
        EXPECT_FALSE(board.Click(9));
        EXPECT_EQ(board.Board(), c.sorted);
        EXPECT_EQ(board.IsComplete(), c.complete);
    }

    // Longer runs of equal keys, checked against the order the sort must
    // give.
    const std::vector<TWire> keys = {W(3, 0), W(1, 0), W(3, 1), W(2, 0), W(1, 1), W(3, 2), W(0, 0)};
    TBoard order = {0, 1, 2, 3, 4, 5, 6};
    WireBoard::SortByFirstEnd(keys, order);
    EXPECT_EQ(order, (TBoard{6, 1, 4, 3, 2, 5, 0}));
}

TEST(WireBoard, AChainRunsFromTheFirstWireAtZeroToSevenWithinSixWires)
{
    const struct {
        const char* name;
        std::vector<TWire> wires;
        bool complete;
    } cases[] = {
        {"four wires", {W(0, 1), W(1, 2), W(2, 3), W(3, 7)}, true},
        {"a wire the other way round", {W(0, 1), W(2, 1), W(2, 3), W(7, 3)}, true},
        {"six wires", {W(0, 1), W(1, 2), W(2, 3), W(3, 4), W(4, 5), W(5, 7)}, true},
        {"seven wires", {W(0, 1), W(1, 2), W(2, 3), W(3, 4), W(4, 5), W(5, 6), W(6, 7)}, false},
        {"a gap", {W(0, 1), W(1, 2), W(3, 7)}, false},
        // The goal counts only when a wire after the first reaches it.
        {"one wire from 0 to 7", {W(0, 7)}, false},
        // The smallest first end is not 0, though a wire ends at 0.
        {"starting at 1", {W(1, 0), W(1, 7)}, false},
        {"a loop back", {W(0, 1), W(1, 2), W(2, 1)}, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBoard board;
        for (size_t index = 0; index < c.wires.size(); ++index)
            board.push_back(index);
        EXPECT_EQ(WireBoard::IsChain(c.wires, board), c.complete);
    }
}

TEST(WireBoard, TheSkipLaysWiresZeroFiveEightAndTwelveUnsortedAndThoseThatExist)
{
    std::vector<TWire> wires(13, W(1, 2));
    wires[0] = W(0, 3);
    wires[5] = W(3, 4);
    wires[8] = W(5, 4);
    wires[12] = W(5, 7);
    WireBoard board = Placed(wires, {1, 2, 3, 4});
    board.Skip();
    EXPECT_EQ(board.Board(), (TBoard{0, 5, 8, 12}));
    EXPECT_EQ(PlacedFlags(board), (TBoard{0, 5, 8, 12}));
    EXPECT_TRUE(board.IsComplete());

    for (const size_t count : {9, 1, 0}) {
        WireBoard shorter(std::vector<TWire>(count, W(1, 2)), NoDraw);
        shorter.Skip();
        EXPECT_EQ(shorter.Board(), (count == 9 ? TBoard{0, 5, 8} : count == 1 ? TBoard{0} : TBoard{}));
    }
}

// A source that gives the values in turn and counts the draws; past its
// values it runs through every value there is.
struct TScriptedRandom {
    std::deque<int32_t> values;
    int32_t next = 0;
    int draws = 0;
    int32_t operator()()
    {
        ++draws;
        if (values.empty())
            return next++ % (WireBoard::kRandMax + 1);
        const int32_t value = values.front();
        values.pop_front();
        return value;
    }
};

TEST(WireBoard, TheStartLaysFourDistinctWiresAwayFromStartAndGoalOrAsManyAsThereAre)
{
    // Nine wires, index = trunc(r / 32767 x 8): wires 0, 1 and 4 end at the
    // start or the goal, wire 7 has no picture.
    std::vector<TWire> wires = {W(0, 1), W(7, 2), W(1, 2), W(2, 3), W(3, 0), W(3, 4), W(4, 5), W(5, 6, -1, -1, false),
                                W(6, 1)};
    TScriptedRandom random;
    // 7 (no picture), 0 (the start), 2, then 2 again after being laid, 3
    // (16383 gives 3.9999), 8 (the top value), 2, 5.
    random.values = {28672, 0, 8192, 8192, 16383, 32767, 8192, 20480};
    int draws = 0;
    {
        WireBoard board(wires, std::ref(random));
        EXPECT_EQ(board.PlaceRandomWires(), 4u);
        EXPECT_EQ(board.Board(), (TBoard{2, 3, 8, 5}));
        draws = random.draws;
    }
    EXPECT_EQ(draws, 8);

    const struct {
        const char* name;
        std::vector<TWire> wires;
        size_t laid;
    } thin[] = {
        {"two wires can start", {W(0, 1), W(1, 2), W(2, 7), W(3, 4), W(5, 6, -1, -1, false)}, 2},
        {"none can", {W(0, 1), W(1, 7)}, 0},
        {"one wire", {W(1, 2)}, 1},
        {"no wires", {}, 0},
    };
    for (const auto& c : thin) {
        SCOPED_TRACE(c.name);
        TScriptedRandom cycling;
        WireBoard board(c.wires, std::ref(cycling));
        EXPECT_EQ(board.PlaceRandomWires(), c.laid);
        EXPECT_EQ(board.Board().size(), c.laid);
    }
}

TEST(WireBoard, TheBoardKeptComesBackInItsOrderWithItsStrands)
{
    // Wire 0 swings by connector 1 to wire 2, taking its strand: the board
    // sorted, the strands no longer in the order laid.
    const std::vector<TWire> wires = {W(1, 2, 2, -1), W(3, 4), W(1, 5), W(6, 7)};
    WireBoard board = Placed(wires, {3, 0, 1});
    board.Click(1);
    ASSERT_EQ(board.Board(), (TBoard{2, 1, 3}));
    const TString kept = board.KeptText();
    EXPECT_EQ(std::string(kept.CStr()), "2,1;1,2;3,0;");

    WireBoard again(wires, NoDraw);
    ASSERT_TRUE(again.RestoreKept(kept));
    EXPECT_EQ(again.Board(), board.Board());
    EXPECT_EQ(PlacedFlags(again), (TBoard{1, 2, 3}));
    for (size_t wire = 0; wire < wires.size(); ++wire)
        EXPECT_EQ(again.Strand(wire), board.Strand(wire)) << "wire " << wire;
    // The board kept in the order the start laid it, unsorted.
    ASSERT_TRUE(again.RestoreKept("3,0;0,1;"));
    EXPECT_EQ(again.Board(), (TBoard{3, 0}));
    EXPECT_EQ(PlacedFlags(again), (TBoard{0, 3}));
}

TEST(WireBoard, AKeptBoardThatDoesNotFitTheWiresIsRefusedAndTheBoardLeftAsItWas)
{
    // Wire 4 has no picture.
    const std::vector<TWire> wires = {W(1, 2), W(3, 4), W(1, 5), W(6, 7), W(2, 3, -1, -1, false)};
    for (const char* text : {"", "0,0;5,1;", "0,0;0,1;", "4,0;", "0,0;1,0;", "0,5;", "0,0;1", "x", "0;1;"}) {
        SCOPED_TRACE(text);
        WireBoard board = Placed(wires, {2, 1});
        EXPECT_FALSE(board.RestoreKept(text));
        EXPECT_EQ(board.Board(), (TBoard{2, 1}));
        EXPECT_EQ(PlacedFlags(board), (TBoard{1, 2}));
        EXPECT_EQ(board.Strand(2), 0);
        EXPECT_EQ(board.Strand(1), 1);
    }
}

}  // namespace
