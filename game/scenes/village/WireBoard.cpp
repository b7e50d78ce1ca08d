/*
 * Keeps the state and rules of a wiring puzzle and reads its wires and connectors from flat script
 * lists. PlaceRandomWires, Place or RestoreKept fills the board, Click swaps the wires at a
 * connector for their successors, and IsComplete looks for a path from kStart to kGoal. mBoard
 * holds indices into mWires and must agree with each wire's placed flag, so the two change
 * together. mStrands runs parallel to mWires and may hold an old number for a wire off the board.
 */
#include "game/scenes/village/WireBoard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/script/LuaTable.h"
#include "game/scenes/BoardRecords.h"

namespace {

// The length of one entry in the flat lists. The readers below number fields from 0 within it, so
// a wrong length shifts every entry after the first.
constexpr int kWireValues = 9;
constexpr int kConnectorValues = 11;
// A kept wire's index and strand.
constexpr size_t kKeptNumbers = 2;

// Toward zero, held within the int range (no number reads as 0), so that
// data from a script cannot make the conversion undefined.
int32_t Truncated(double value)
{
    // Checked first, since clamping lets a NaN through and converting it to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    // For example 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
    const double limited = std::clamp(std::trunc(value), double(std::numeric_limits<int32_t>::min()),
                                      double(std::numeric_limits<int32_t>::max()));
    return int32_t(limited);
}

// Reads the list's entries of the given length from index 1 while an entry
// begins within the list.
template <class T, class Read> std::vector<T> ReadEntries(const TLuaTable* list, int values, Read read)
{
    std::vector<T> entries;
    const int count = list ? list->GetCount() : 0;
    // With 9 values an entry, entries begin at 1, 10, 19 and so on. A list of 10 values thus still
    // yields a second entry, whose missing fields are asked for with the defaults "" and 0.
    for (int start = 1; start <= count; start += values) {
        const auto text = [&](int field) { return list->GetStringAt(start + field, ""); };
        const auto number = [&](int field) { return Truncated(list->GetNumberAt(start + field, 0)); };
        entries.push_back(read(text, number));
    }
    return entries;
}

}  // namespace

// The strands are sized from the member because the parameter has already been moved from, which
// needs mWires declared before mStrands.
WireBoard::WireBoard(std::vector<TWire> wires, TRandom random)
    : mWires(std::move(wires)), mRandom(std::move(random)), mStrands(mWires.size(), -1)
{}

bool WireBoard::IsEligibleStart(size_t index) const
{
    const TWire& wire = mWires[index];
    return wire.hasPicture && !wire.placed && wire.first != kStart && wire.first != kGoal && wire.second != kStart &&
           wire.second != kGoal;
}

// Laying a wire already on the board changes neither its strand nor its position.
void WireBoard::Lay(size_t index)
{
    mWires[index].placed = true;
    if (std::find(mBoard.begin(), mBoard.end(), index) != mBoard.end())
        return;
    // Chosen before the wire joins mBoard, or its own old number would count as taken.
    mStrands[index] = FreeStrand();
    mBoard.push_back(index);
}

int32_t WireBoard::FreeStrand() const
{
    // The lowest number no wire on the board has: with 0 and 2 taken it is 1.
    int32_t strand = 0;
    while (std::any_of(mBoard.begin(), mBoard.end(), [&](size_t index) { return mStrands[index] == strand; }))
        ++strand;
    return strand;
}

size_t WireBoard::PlaceRandomWires()
{
    size_t eligible = 0;
    for (size_t index = 0; index < mWires.size(); ++index)
        eligible += IsEligibleStart(index) ? 1 : 0;
    // Capped by the eligible wires, because the loop below ends only when this many are laid.
    const size_t wanted = std::min(kStartWires, eligible);
    const double range = double(mWires.size()) - 1.0;
    // Scales a draw to an index: with 20 wires, a draw of half kRandMax gives 9.5, cut to 9.
    const auto draw = [&] { return int64_t(double(mRandom()) / double(kRandMax) * range); };
    // A wire just laid is tried again and refused before the next draw.
    int64_t index = draw();
    for (size_t laid = 0; laid < wanted;) {
        if (index >= 0 && size_t(index) < mWires.size() && IsEligibleStart(size_t(index))) {
            Lay(size_t(index));
            ++laid;
        } else {
            index = draw();
        }
    }
    return wanted;
}

bool WireBoard::Click(int32_t connector)
{
    std::vector<size_t> touching;
    for (size_t index = 0; index < mWires.size(); ++index) {
        const TWire& wire = mWires[index];
        if (wire.placed && (wire.first == connector || wire.second == connector))
            touching.push_back(index);
    }
    const auto contains = [](const std::vector<size_t>& list, size_t index) {
        return std::find(list.begin(), list.end(), index) != list.end();
    };
    // A copy from before the click, since the loop overwrites strands it has yet to read. If wires
    // on strands 0 and 1 are each other's successor, they swap numbers; read live, both would end
    // with 0.
    const std::vector<int32_t> strands = mStrands;
    std::vector<size_t> laid;
    for (const size_t index : touching) {
        const std::optional<size_t> next = Successor(index, connector);
        if (!next)
            continue;
        // The first wire to lead to a successor passes on its strand. A successor that already
        // lies on the board away from this connector keeps its own.
        const bool takesStrand = !contains(laid, *next) && (!mWires[*next].placed || contains(touching, *next));
        Lay(*next);
        laid.push_back(*next);
        if (takesStrand)
            mStrands[*next] = strands[index];
    }
    // A touching wire stays if it is also a successor laid by this click, or if it has no picture.
    for (const size_t index : touching)
        if (mWires[index].hasPicture && std::find(laid.begin(), laid.end(), index) == laid.end())
            mWires[index].placed = false;
    std::erase_if(mBoard, [this](size_t index) { return !mWires[index].placed; });
    SortByFirstEnd(mWires, mBoard);
    return !laid.empty();
}

// Wires get strands 0, 1, 2 in the order given. Repeated and out-of-range indices are passed over,
// and the board is not sorted.
void WireBoard::Place(const std::vector<size_t>& wires)
{
    for (TWire& wire : mWires)
        wire.placed = false;
    mBoard.clear();
    for (const size_t index : wires)
        if (index < mWires.size())
            Lay(index);
}

bool WireBoard::IsComplete() const { return IsChain(mWires, mBoard); }

TString WireBoard::KeptText() const
{
    std::vector<TBoardRecord> records;
    for (const size_t index : mBoard)
        records.push_back({int32_t(index), mStrands[index]});
    return EncodeBoardRecords(records);
}

bool WireBoard::RestoreKept(const TString& text)
{
    const auto records = DecodeBoardRecords(text, kKeptNumbers);
    if (!records || records->empty())
        return false;
    // Every record is checked before anything changes, so a refused text leaves the board as it
    // was. A negative number becomes a huge size_t and fails the range checks.
    std::vector<bool> named(mWires.size(), false);
    std::vector<bool> strandTaken(mWires.size(), false);
    for (const TBoardRecord& record : *records) {
        const size_t wire = size_t(record[0]);
        const size_t strand = size_t(record[1]);
        if (wire >= mWires.size() || named[wire] || !mWires[wire].hasPicture || strand >= mWires.size() ||
            strandTaken[strand])
            return false;
        named[wire] = strandTaken[strand] = true;
    }
    Place({});
    // Set directly instead of through Lay, which would hand out the lowest free strands in place
    // of the kept ones.
    for (const TBoardRecord& record : *records) {
        mWires[size_t(record[0])].placed = true;
        mBoard.push_back(size_t(record[0]));
        mStrands[size_t(record[0])] = record[1];
    }
    return true;
}

std::optional<size_t> WireBoard::Successor(size_t wire, int32_t connector) const
{
    // A wire names one successor for each end. The connector must be one of its ends, as any other
    // value is taken as the second.
    const TWire& at = mWires[wire];
    const int32_t next = at.first == connector ? at.nextAtFirst : at.nextAtSecond;
    if (next < 0 || size_t(next) >= mWires.size() || !mWires[size_t(next)].hasPicture)
        return std::nullopt;
    return size_t(next);
}

std::optional<int32_t> WireBoard::Reach(size_t wire, int32_t connector) const
{
    const std::optional<size_t> next = Successor(wire, connector);
    if (!next)
        return std::nullopt;
    const TWire& successor = mWires[*next];
    return successor.first == connector ? successor.second : successor.first;
}

int32_t WireBoard::Strand(size_t wire) const { return mWires[wire].placed ? mStrands[wire] : -1; }

// A quicksort of the indices by their wires' first ends. Wires with equal first ends may change
// order, and IsChain takes the first match, so another sort could alter the branch it follows.
void WireBoard::SortByFirstEnd(const std::vector<TWire>& wires, std::vector<size_t>& board)
{
    const auto key = [&](size_t entry) { return wires[board[entry]].first; };
    // Sorts [low, high]: the lower part by recursion, the upper part in the
    // loop.
    const auto sort = [&](auto& self, size_t low, size_t high) -> void {
        for (;;) {
            // Taking the pivot out leaves a gap at low, which the two scans fill in turn until
            // they meet where the pivot belongs.
            const size_t pivot = board[low];
            const int32_t pivotKey = wires[pivot].first;
            size_t i = low;
            size_t j = high;
            while (i < j) {
                while (i < j && key(j) >= pivotKey)
                    --j;
                if (i != j)
                    board[i++] = board[j];
                while (i < j && key(i) <= pivotKey)
                    ++i;
                if (i != j)
                    board[j--] = board[i];
            }
            board[i] = pivot;
            // Also keeps i - 1 from wrapping round when i is 0.
            if (low < i)
                self(self, low, i - 1);
            if (i >= high)
                return;
            low = i + 1;
        }
    };
    // An empty board would make size() - 1 wrap round.
    if (!board.empty())
        sort(sort, 0, board.size() - 1);
}

// Only the front wire may begin the path, so this relies on the board's order. Wires start-5, 5-7
// and 7-goal lead through 5 and 7 to true. The goal is tested from the second wire on, and a fork
// is not retried.
bool WireBoard::IsChain(const std::vector<TWire>& wires, const std::vector<size_t>& board)
{
    if (board.empty() || wires[board.front()].first != kStart)
        return false;
    size_t previous = board.front();
    // The limit on steps ends a walk caught in a ring of wires.
    int32_t node = wires[previous].second;
    // The first wire, then one more a step.
    for (int32_t steps = 1; steps < kMaxChain; ++steps) {
        const auto at = std::find_if(board.begin(), board.end(), [&](size_t index) {
            return index != previous && (wires[index].first == node || wires[index].second == node);
        });
        if (at == board.end())
            return false;
        const TWire& wire = wires[*at];
        node = wire.first == node ? wire.second : wire.first;
        if (node == kGoal)
            return true;
        previous = *at;
    }
    return false;
}

std::vector<TWireEntry> ReadWireList(const TLuaTable* list)
{
    // Field 3 is not read, but it still counts towards the entry's length.
    return ReadEntries<TWireEntry>(list, kWireValues, [](const auto& text, const auto& number) {
        TWireEntry entry;
        entry.name = text(0);
        entry.wire.first = number(1);
        entry.wire.second = number(2);
        entry.wire.nextAtFirst = number(4);
        entry.wire.nextAtSecond = number(5);
        entry.corner = TPoint(number(6), number(7));
        entry.file = text(8);
        return entry;
    });
}

std::vector<TConnectorEntry> ReadConnectorList(const TLuaTable* list)
{
    return ReadEntries<TConnectorEntry>(list, kConnectorValues, [](const auto& text, const auto& number) {
        TConnectorEntry entry;
        entry.name = text(0);
        entry.id = number(1);
        // Fields 4 and 5 are a width and a height: x 100 with width 40 puts the right edge at 140.
        const TPoint corner(number(2), number(3));
        // Wide in 64 bits: a rectangle reaching past the int range ends at
        // its edge.
        entry.hit = TRect(corner.x, corner.y, Truncated(double(corner.x) + double(number(4))),
                          Truncated(double(corner.y) + double(number(5))));
        entry.corner = TPoint(number(6), number(7));
        entry.file = text(8);
        // Any number but 0 sets this, while pulsing needs exactly 1.
        entry.alwaysShown = number(9) != 0;
        entry.pulsing = number(10) == 1;
        return entry;
    });
}
