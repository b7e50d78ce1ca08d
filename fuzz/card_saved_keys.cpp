// The card game's saved keys as the game state hands them back: a grid is
// either refused, leaving the dealt one as it was, or laid with every card
// in its own column, the rest of each row in its pile in rank order; its
// saved rows read back to the same grid, and the game then plays to its end
// with one card laid a move.
//
// Bytes: the first byte's low four bits say which suits lack the picture of
// rank 9; the rest is the start and the four rows, separated by newlines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/village/CardTable.h"

namespace {

constexpr int32_t kRanks = 13;
constexpr int32_t kColumns = 5;
constexpr int32_t kRows = 4;

CardTable MakeTable(uint8_t missing)
{
    uint32_t state = 1;
    return CardTable(
        kRanks, kColumns, kRows,
        [missing](int32_t suit, int32_t rank) {
            // Every card its own face, so that each fits its own place alone.
            CardTable::TFace face;
            face.hasPicture = rank != 9 || !((missing >> suit) & 1);
            face.value = rank;
            face.name = TString::Format("%d.%d", suit, rank);
            return face;
        },
        [state]() mutable {
            state = state * 214013u + 2531011u;
            return int32_t((state >> 16) & 0x7FFF);
        });
}

bool SameGrid(const CardTable& a, const CardTable& b)
{
    if (a.Start() != b.Start())
        return false;
    for (size_t place = 0; place < a.PlaceCount(); ++place)
        if (a.PlaceAt(place).rank != b.PlaceAt(place).rank || a.PlaceAt(place).filled != b.PlaceAt(place).filled)
            return false;
    for (int32_t suit = 0; suit < CardTable::kSuits; ++suit)
        if (a.Pile(suit) != b.Pile(suit))
            return false;
    return true;
}

void CheckLaid(const CardTable& table)
{
    if (table.Start() < 0 || table.Start() + kColumns > kRanks)
        std::abort();
    for (int32_t suit = 0; suit < CardTable::kSuits; ++suit) {
        size_t waiting = 0;
        for (int32_t column = 0; column < kColumns; ++column) {
            const CardTable::TPlace& place = table.PlaceAt(size_t(suit * kColumns + column));
            if (place.rank >= 0 && place.rank != table.Start() + column)
                std::abort();
            waiting += place.rank >= 0 && !place.filled;
        }
        const std::vector<int32_t>& pile = table.Pile(suit);
        if (pile.size() != waiting)
            std::abort();
        for (size_t i = 1; i < pile.size(); ++i)
            if (pile[i - 1] >= pile[i])
                std::abort();
    }
}

void PlayToTheEnd(CardTable& table)
{
    table.Offer(CardTable::kAllSuits);
    for (int moves = 0; !table.IsSolved(); ++moves) {
        if (moves > kRows * kColumns)
            std::abort();
        int32_t suit = 0;
        while (table.OfferedRank(suit) < 0)
            ++suit;
        if (!table.Place(suit, size_t(suit * kColumns + table.OfferedRank(suit) - table.Start())))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string pieces[1 + CardTable::kSuits];
    size_t at = 0;
    for (std::string& piece : pieces) {
        const size_t end = std::min(text.find('\n', at), text.size());
        if (at < text.size())
            piece = text.substr(at, end - at);
        at = end + 1;
    }
    CardTable::TRowTexts rows;
    for (int32_t suit = 0; suit < CardTable::kSuits; ++suit)
        rows[size_t(suit)] = pieces[1 + suit].c_str();

    CardTable table = MakeTable(data[0]);
    table.Deal();
    CardTable dealt = table;
    if (!table.Restore(pieces[0].c_str(), rows)) {
        if (!SameGrid(table, dealt))
            std::abort();
        return 0;
    }
    CheckLaid(table);
    const std::optional<CardTable::TRowTexts> saved = table.Save();
    if (!saved)
        std::abort();
    CardTable again = MakeTable(data[0]);
    // A row that shows no card is saved empty, and such a save is dealt anew.
    bool empty = false;
    for (const TString& row : *saved)
        empty = empty || row.Length() == 0;
    if (again.Restore(TString::Format("%d", table.Start()), *saved) == empty || (!empty && !SameGrid(again, table)))
        std::abort();
    PlayToTheEnd(table);
    return 0;
}
