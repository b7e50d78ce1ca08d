#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "core/base/Rect.h"
#include "core/base/String.h"

class TLuaTable;

// The boat engine's wiring rules without a window. Each wire joins two
// connectors (named by id) and names, for each of its ends, the wire it
// swings to when that connector is clicked (its successor; an index outside
// the wire list means none). A click replaces every wire on the board that
// ends at the connector by its successor there, and sorts the board by
// first end. The board is complete when, walked from its first wire, which
// must start at connector kStart, it reaches kGoal within kMaxChain wires:
// the walk takes the first other wire on the board at each connector and
// never goes back to try another, so the board's order decides it. A wire
// whose picture did not load is never laid at random nor swung to. The
// random source gives the C library's numbers, 0 to kRandMax.
class WireBoard {
public:
    static constexpr int32_t kStart = 0;
    static constexpr int32_t kGoal = 7;
    static constexpr int32_t kMaxChain = 6;
    static constexpr size_t kStartWires = 4;
    static constexpr int32_t kRandMax = 32767;
    // The wires the skip lays, in the chain's order.
    static constexpr size_t kSkipChain[] = {0, 5, 8, 12};

    using TRandom = std::function<int32_t()>;

    struct TWire {
        int32_t first = 0;
        int32_t second = 0;
        int32_t nextAtFirst = -1;
        int32_t nextAtSecond = -1;
        bool hasPicture = false;
        bool placed = false;
    };

    WireBoard(std::vector<TWire> wires, TRandom random);

    // Lays up to kStartWires wires drawn at random among those with a
    // picture, not on the board, and ending at neither kStart nor kGoal;
    // fewer when fewer are eligible. Returns how many were laid.
    size_t PlaceRandomWires();
    // Every board wire ending at the connector swings to its successor at
    // that end (a wire ending there twice takes its first end's); one
    // without a successor leaves the board, one that is its own stays, two
    // swinging to the same wire leave it once. True when a successor was
    // laid.
    bool Click(int32_t connector);
    // The board holds exactly the wires of the list that exist, in its
    // order, unsorted (a start planned or a chain laid).
    void Place(const std::vector<size_t>& wires);
    // The skip chain's wires placed.
    void Skip() { Place({std::begin(kSkipChain), std::end(kSkipChain)}); }
    bool IsComplete() const;

    // The board as the saved game keeps it: a board record of each wire on
    // it, in the board's order, its index and its strand ("3,0;7,1;").
    TString KeptText() const;
    // The board of the text, each wire with its strand; false, with nothing
    // changed, unless the text names at least one wire, each wire exists,
    // has its picture and is named once, and the strands differ, each below
    // the count of wires.
    bool RestoreKept(const TString& text);

    // The wire that the wire swings to when the connector at one of its
    // ends is clicked (its first end's successor when both ends are there);
    // none when it would leave the board.
    std::optional<size_t> Successor(size_t wire, int32_t connector) const;
    // Where the wire reaches when the connector at one of its ends is
    // clicked: its successor's end away from the connector; none when it
    // would leave the board.
    std::optional<int32_t> Reach(size_t wire, int32_t connector) const;
    // The strand of cloth a wire on the board is, which the player follows
    // as it swings: a wire laid afresh is the lowest strand no other board
    // wire is; a swing hands the wire's strand on to its successor (the
    // first wire's, when two swing to one), unless the successor lay on
    // the board already and did not swing itself. -1 off the board.
    int32_t Strand(size_t wire) const;

    // Wire indices, in the board's order.
    const std::vector<size_t>& Board() const { return mBoard; }
    const std::vector<TWire>& Wires() const { return mWires; }

    // The board sorted by first end by the game's quicksort, whose order of
    // wires with the same first end the chain test depends on.
    static void SortByFirstEnd(const std::vector<TWire>& wires, std::vector<size_t>& board);
    // Whether the board, in its order, holds the chain from kStart to kGoal.
    static bool IsChain(const std::vector<TWire>& wires, const std::vector<size_t>& board);

private:
    bool IsEligibleStart(size_t index) const;
    void Lay(size_t index);
    int32_t FreeStrand() const;

    std::vector<TWire> mWires;
    TRandom mRandom;
    std::vector<size_t> mBoard;
    // By wire index; meaningful while the wire is placed.
    std::vector<int32_t> mStrands;
};

// One entry of the style's "WireList": name, first end, second end, a value
// the game does not use, the successors at the first and second end, the
// picture's top-left corner and its file under "images/sprites/".
struct TWireEntry {
    TString name;
    WireBoard::TWire wire;
    TPoint corner;
    TString file;
};

// One entry of the style's "ConnectorList": name, id, the hit rectangle's
// left, top, width and height, the picture's top-left corner and its file
// (none when empty), whether the picture always shows (else only under the
// pointer) and whether it pulses.
struct TConnectorEntry {
    TString name;
    int32_t id = 0;
    TRect hit;
    TPoint corner;
    TString file;
    bool alwaysShown = false;
    bool pulsing = false;
};

// The entries of the flat lists, nine values a wire and eleven a connector,
// numbers truncated toward zero; an incomplete last entry takes "" and 0
// for what it lacks. No list reads as no entries.
std::vector<TWireEntry> ReadWireList(const TLuaTable* list);
std::vector<TConnectorEntry> ReadConnectorList(const TLuaTable* list);
