#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/String.h"

// Whether the text can name the cards: a printf format with exactly one
// integer conversion (d, i, o, u, x or X, with flags, and a width and a
// precision of at most two digits each), "%%" for a percent sign, and no
// other conversion.
bool IsCardNamePattern(const TString& pattern);
// The name of the rank's card by a pattern that IsCardNamePattern accepts.
TString CardNameOf(const TString& pattern, int32_t rank);

// The card game's rules without a window. Each of the four suits has its
// cards by rank; the grid has a row per place row and a column per rank of
// a run of consecutive ranks dealt at random, the suit k's cards in row k.
// Two cards of each suit's row lie face up from the deal; the others wait
// in the suit's pile, from which one card, drawn at random, is offered. The
// offered card laid on its own place fills it and the pile offers its next;
// the game is solved when the four piles are empty. The offered card fits
// any empty place whose card shows the same face (suit, value and name), so
// that cards a player cannot tell apart are interchangeable. A card whose
// picture did not load never comes onto the grid or into a pile. The random
// source gives the C library's numbers, 0 to kRandMax.
class CardTable {
public:
    static constexpr int32_t kSuits = 4;
    static constexpr int32_t kFaceUpPerRow = 2;
    static constexpr int32_t kRandMax = 32767;
    static constexpr int32_t kAllSuits = -1;

    using TRandom = std::function<int32_t()>;
    using TRowTexts = std::array<TString, kSuits>;

    // What a card shows the player.
    struct TFace {
        bool hasPicture = false;
        int32_t value = -1;
        TString name;
    };
    using TFaceOf = std::function<TFace(int32_t suit, int32_t rank)>;

    // The ranks that count as figures, worth 10, and the ace, worth 11; the
    // ranks below 9 count their rank + 2, any other -1.
    struct TRankValues {
        int32_t figuresFrom = 9;
        int32_t figuresTo = 11;
        int32_t ace = 12;
    };
    static int32_t RankValue(int32_t rank, const TRankValues& values);

    struct TPlace {
        // The rank of the card that belongs here; -1 for none.
        int32_t rank = -1;
        bool filled = false;
    };

    // A table of ranks cards a suit and a grid of rows x columns places,
    // nothing dealt; faceOf(suit, rank) tells each card's face.
    CardTable(int32_t ranks, int32_t columns, int32_t rows, const TFaceOf& faceOf, TRandom random);

    // The run's first rank drawn, then each row's two face-up cards: a card
    // lies face up when the draw says so, or when the columns left are
    // needed to reach two.
    void Deal();
    // The saved game's rows, each the face-up ranks joined by "|", and its
    // first rank in decimal. False, with nothing changed, when a row is
    // empty or holds no rank at all, or when the first rank is no number in
    // the int range or leaves the run outside the suit's cards: the caller
    // deals anew.
    bool Restore(const TString& start, const TRowTexts& rows);
    // The rows to save, each the face-up ranks in ascending order joined by
    // "|"; none while the run's first rank lies outside the suit's cards.
    std::optional<TRowTexts> Save() const;

    // The offered cards as the saved game keeps them: a board record of
    // each suit that offers a card, in suit order, the suit and the card's
    // rank ("0,3;2,7;"); empty when no pile offers one.
    TString OffersText() const;
    // The offers of the text, once the grid is dealt or restored; false,
    // with nothing changed, unless each suit named has its offered card in
    // its pile and each suit whose pile holds cards is named once.
    bool RestoreOffers(const TString& text);

    // Draws the card offered by the suit's pile (kAllSuits: each suit's in
    // suit order); none for an empty pile.
    void Offer(int32_t suit);
    // The rank of the card the suit offers; -1 for none.
    int32_t OfferedRank(int32_t suit) const;
    // The suit's offered card laid on the place: true when the place is
    // still empty and its card shows the offered card's face, and then the
    // place is filled, the offered card leaves the pile and the pile offers
    // its next card. False, with nothing changed, otherwise.
    bool Place(int32_t suit, size_t place);
    // Every pile emptied and every place with a card filled.
    void Skip();
    bool IsSolved() const;

    // -1 before the deal.
    int32_t Start() const { return mStart; }
    size_t PlaceCount() const { return mPlaces.size(); }
    // Row by row.
    const TPlace& PlaceAt(size_t index) const { return mPlaces[index]; }
    // The ranks waiting, in rank order.
    const std::vector<int32_t>& Pile(int32_t suit) const { return mPiles[size_t(suit)]; }

private:
    bool HasPicture(int32_t suit, int32_t rank) const;
    const TFace& FaceOf(int32_t suit, int32_t rank) const;
    // The place of the suit's row in the column, or null.
    TPlace* PlaceOf(int32_t suit, int32_t column);
    // The suit's card of the rank onto its place, face up, or face down
    // with the card into the pile.
    void Lay(int32_t suit, int32_t rank, bool faceUp);
    // trunc(n x the next draw / kRandMax), in 0..n.
    int64_t Draw(int64_t n);

    int32_t mRanks;
    int32_t mColumns;
    std::vector<TFace> mFaces;
    TRandom mRandom;
    int32_t mStart = -1;
    std::vector<TPlace> mPlaces;
    std::array<std::vector<int32_t>, kSuits> mPiles;
    std::array<int32_t, kSuits> mOffered{-1, -1, -1, -1};
};
