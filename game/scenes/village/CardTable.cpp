/*
 * Deals, restores and plays the card grid over three pieces of shared state: the places, a pile of
 * waiting ranks for each suit, and an index into each pile for the offered card. Deal or Restore
 * rebuilds places and piles and clears the offers, so Offer or RestoreOffers has to follow before
 * Place can succeed. Place takes the offered card out of its pile and draws the next one at once,
 * which keeps the index in step with the pile. The helpers at the top check and read text that
 * comes from outside the class.
 */
#include "game/scenes/village/CardTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/scenes/BoardRecords.h"

namespace {

constexpr int kMostDigits = 2;
// A kept offer's suit and rank.
constexpr size_t kOfferNumbers = 2;

// Steps over the digits; false when there are more than kMostDigits.
bool SkipDigits(const char*& p)
{
    // The cast matters: isdigit is undefined for a negative char.
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        ++digits;
    return digits <= kMostDigits;
}

// The pieces between the "|", blanks trimmed; empty stretches give none.
std::vector<TString> Ranks(const TString& text)
{
    // "3| 5 ||7" gives "3", "5" and "7".
    std::vector<TString> pieces;
    const char* p = text.CStr();
    while (*p) {
        const char* end = std::strchr(p, '|');
        if (!end)
            end = p + std::strlen(p);
        const char* first = p;
        const char* last = end;
        if (last > first) {
            while (first < last && *first == ' ')
                ++first;
            while (last > first && last[-1] == ' ')
                --last;
            pieces.emplace_back(first, int(last - first));
        }
        p = *end ? end + 1 : end;
    }
    return pieces;
}

// Compares text, not numbers: a piece "07" does not list rank 7.
bool Lists(const std::vector<TString>& pieces, int32_t rank)
{
    const TString decimal = TString::Format("%d", rank);
    for (const TString& piece : pieces)
        if (std::strcmp(piece.CStr(), decimal.CStr()) == 0)
            return true;
    return false;
}

// The decimal start as atoi reads it (blanks, a sign, digits, anything
// after ignored; no digits read 0), but only within the int range.
std::optional<int32_t> ParseStart(const TString& text)
{
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number. The comparisons after it matter where long is wider than 32 bits.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.CStr(), &end, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int32_t(value);
}

}  // namespace

// The pattern becomes a printf format with a single int argument, so a second conversion, "%s" or
// a "*" width would read an argument that isn't there. "card_%02d" passes: flag 0, width 2,
// conversion d.
bool IsCardNamePattern(const TString& pattern)
{
    int conversions = 0;
    for (const char* p = pattern.CStr(); *p;) {
        if (*p++ != '%')
            continue;
        if (*p == '%') {
            ++p;
            continue;
        }
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        if (!SkipDigits(p))
            return false;
        if (*p == '.' && !SkipDigits(++p))
            return false;
        // The end of the text is tested first because strchr also finds the terminating zero,
        // which would let a pattern ending in "%" through.
        if (!*p || !std::strchr("diouxX", *p))
            return false;
        ++p;
        ++conversions;
    }
    return conversions == 1;
}

TString CardNameOf(const TString& pattern, int32_t rank)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return TString::Format(pattern.CStr(), rank);
#pragma GCC diagnostic pop
}

// The figures are tested before the ace, so a figure range that includes the ace's rank makes it
// 10. By default rank 8 gives 10 and rank 12 gives 11.
int32_t CardTable::RankValue(int32_t rank, const TRankValues& values)
{
    if (values.figuresFrom <= rank && rank <= values.figuresTo)
        return 10;
    if (rank == values.ace)
        return 11;
    return rank < 9 ? rank + 2 : -1;
}

// Negative sizes count as zero. The faces are asked for once, suit by suit, in the order FaceOf
// indexes: with 13 ranks, suit 2 rank 3 is at 29.
CardTable::CardTable(int32_t ranks, int32_t columns, int32_t rows, const TFaceOf& faceOf, TRandom random)
    : mRanks(std::max(ranks, 0)), mColumns(std::max(columns, 0)), mRandom(std::move(random)),
      mPlaces(size_t(std::max(rows, 0)) * size_t(mColumns))
{
    for (int32_t suit = 0; suit < kSuits; ++suit)
        for (int32_t rank = 0; rank < mRanks; ++rank)
            mFaces.push_back(faceOf(suit, rank));
}

const CardTable::TFace& CardTable::FaceOf(int32_t suit, int32_t rank) const
{
    return mFaces[size_t(suit * mRanks + rank)];
}

bool CardTable::HasPicture(int32_t suit, int32_t rank) const
{
    return rank >= 0 && rank < mRanks && FaceOf(suit, rank).hasPicture;
}

// A grid with fewer than four rows has no places for the last suits; they get null, and the
// callers then lay no card.
CardTable::TPlace* CardTable::PlaceOf(int32_t suit, int32_t column)
{
    const size_t index = size_t(suit) * size_t(mColumns) + size_t(column);
    return index < mPlaces.size() ? &mPlaces[index] : nullptr;
}

// Only a draw of exactly kRandMax gives a positive n itself: with n 8, 16384 gives 4 and 32766
// still gives 7.
int64_t CardTable::Draw(int64_t n) { return n * mRandom() / kRandMax; }

// The place must exist. Callers go through the columns upwards, which keeps each pile in rank
// order.
void CardTable::Lay(int32_t suit, int32_t rank, bool faceUp)
{
    TPlace* place = PlaceOf(suit, rank - mStart);
    place->rank = rank;
    place->filled = faceUp;
    if (!faceUp)
        mPiles[size_t(suit)].push_back(rank);
}

void CardTable::Deal()
{
    mPlaces.assign(mPlaces.size(), TPlace());
    for (auto& pile : mPiles)
        pile.clear();
    // With 13 ranks and 5 columns the start is 0 to 8, so the run ends at rank 12 at the latest.
    mStart = int32_t(Draw(int64_t(mRanks) - mColumns));
    std::array<int32_t, kSuits> quota;
    quota.fill(kFaceUpPerRow);
    for (int32_t column = 0; column < mColumns; ++column) {
        const int32_t rank = mStart + column;
        for (int32_t suit = 0; suit < kSuits; ++suit) {
            int32_t& left = quota[size_t(suit)];
            if (!PlaceOf(suit, column) || !HasPicture(suit, rank))
                continue;
            bool faceUp = false;
            if (left > 0) {
                const int64_t draw = Draw(1000);
                // With 5 columns and two cards still to show, columns 3 and 4 are forced; with
                // one, only column 4. A missing picture there can leave the row short of two.
                faceUp = column >= mColumns - left || draw >= 500;
            }
            if (faceUp)
                --left;
            Lay(suit, rank, faceUp);
        }
    }
    mOffered.fill(-1);
}

bool CardTable::Restore(const TString& start, const TRowTexts& rows)
{
    const std::optional<int32_t> first = ParseStart(start);
    // Added in 64 bits, so a huge start cannot overflow. With 13 ranks and 5 columns, 8 is the
    // last start accepted.
    if (!first || *first < 0 || int64_t(*first) + mColumns > mRanks)
        return false;
    // All rows are read before the table changes, so a bad one leaves the current game intact.
    std::array<std::vector<TString>, kSuits> faceUp;
    for (int32_t suit = 0; suit < kSuits; ++suit) {
        faceUp[size_t(suit)] = Ranks(rows[size_t(suit)]);
        if (faceUp[size_t(suit)].empty())
            return false;
    }
    mPlaces.assign(mPlaces.size(), TPlace());
    for (auto& pile : mPiles)
        pile.clear();
    mStart = *first;
    for (int32_t column = 0; column < mColumns; ++column) {
        const int32_t rank = mStart + column;
        for (int32_t suit = 0; suit < kSuits; ++suit)
            if (PlaceOf(suit, column) && HasPicture(suit, rank))
                Lay(suit, rank, Lists(faceUp[size_t(suit)], rank));
    }
    mOffered.fill(-1);
    return true;
}

std::optional<CardTable::TRowTexts> CardTable::Save() const
{
    if (mStart < 0 || mStart >= mRanks)
        return std::nullopt;
    TRowTexts rows;
    for (size_t index = 0; index < mPlaces.size(); ++index) {
        const TPlace& place = mPlaces[index];
        // No division by zero: without columns there are no places and the loop never runs.
        const size_t suit = index / size_t(mColumns);
        if (suit < size_t(kSuits) && place.filled)
            rows[suit] += TString::Format("%s%d", rows[suit].Length() > 0 ? "|" : "", place.rank);
    }
    return rows;
}

TString CardTable::OffersText() const
{
    std::vector<TBoardRecord> records;
    for (int32_t suit = 0; suit < kSuits; ++suit)
        if (const int32_t rank = OfferedRank(suit); rank >= 0)
            records.push_back({suit, rank});
    return EncodeBoardRecords(records);
}

bool CardTable::RestoreOffers(const TString& text)
{
    const auto records = DecodeBoardRecords(text, kOfferNumbers);
    if (!records)
        return false;
    // Collected apart from mOffered, so a failure halfway changes nothing.
    std::array<int32_t, kSuits> offered{-1, -1, -1, -1};
    for (const TBoardRecord& record : *records) {
        const int32_t suit = record[0];
        if (suit >= kSuits || offered[size_t(suit)] >= 0)
            return false;
        const std::vector<int32_t>& pile = mPiles[size_t(suit)];
        const auto at = std::find(pile.begin(), pile.end(), record[1]);
        if (at == pile.end())
            return false;
        // The text names a rank, but the table keeps its index in the pile: rank 7 in a pile of 4,
        // 7, 8 is stored as 1.
        offered[size_t(suit)] = int32_t(at - pile.begin());
    }
    for (int32_t suit = 0; suit < kSuits; ++suit)
        if (!mPiles[size_t(suit)].empty() && offered[size_t(suit)] < 0)
            return false;
    mOffered = offered;
    return true;
}

void CardTable::Offer(int32_t suit)
{
    for (int32_t each = 0; each < kSuits; ++each) {
        if (suit != kAllSuits && each != suit)
            continue;
        const std::vector<int32_t>& pile = mPiles[size_t(each)];
        // A pile of three draws 0 to 3, and 3 becomes 0 below. An empty pile uses up no random
        // number.
        const int64_t drawn = pile.empty() ? -1 : Draw(int64_t(pile.size()));
        // The top draw would name the place past the pile's end: it stands
        // for the pile's first card, so that the suit is never left without
        // an offer.
        mOffered[size_t(each)] = drawn == int64_t(pile.size()) ? 0 : int32_t(drawn);
    }
}

int32_t CardTable::OfferedRank(int32_t suit) const
{
    if (suit < 0 || suit >= kSuits || mOffered[size_t(suit)] < 0)
        return -1;
    return mPiles[size_t(suit)][size_t(mOffered[size_t(suit)])];
}

bool CardTable::Place(int32_t suit, size_t place)
{
    const int32_t rank = OfferedRank(suit);
    // Only the suit's own row holds cards of its suit.
    if (rank < 0 || place >= mPlaces.size() || place / size_t(mColumns) != size_t(suit))
        return false;
    TPlace& target = mPlaces[place];
    if (target.filled || target.rank < 0)
        return false;
    const TFace& offered = FaceOf(suit, rank);
    const TFace& shown = FaceOf(suit, target.rank);
    // Faces are compared, not ranks, so the offered card may fill the place of another rank that
    // looks the same. The place keeps its own rank.
    if (offered.value != shown.value || offered.name != shown.name)
        return false;
    std::vector<int32_t>& pile = mPiles[size_t(suit)];
    // The index is out of date once the card is erased; Offer must follow before anyone reads the
    // offered rank.
    pile.erase(pile.begin() + mOffered[size_t(suit)]);
    target.filled = true;
    Offer(suit);
    return true;
}

void CardTable::Skip()
{
    for (auto& pile : mPiles)
        pile.clear();
    mOffered.fill(-1);
    // Places without a card, rank -1, stay unfilled.
    for (TPlace& place : mPlaces)
        place.filled = place.filled || place.rank >= 0;
}

// Looks at the piles alone, so it is also true before any deal.
bool CardTable::IsSolved() const
{
    for (const auto& pile : mPiles)
        if (!pile.empty())
            return false;
    return true;
}
