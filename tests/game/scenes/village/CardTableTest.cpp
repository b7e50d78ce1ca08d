// The card game's rules on a scripted random source: the deal of the run
// and the two face-up cards a row, the offers and the top draw, laying the
// offered card right or wrong to the end, the skip, the saved rows and the
// saved games that deal anew, the offers kept, and the card name patterns.

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/village/CardTable.h"

namespace {

constexpr int32_t kHigh = CardTable::kRandMax;
constexpr int32_t kLow = 0;
// trunc(8 x 28672 / 32767) = 7: the run 7 to 11 of thirteen ranks.
constexpr int32_t kStartSeven = 28672;

// The draws of the deal that lay 7 and 9 face up in the first row and the
// last two columns, 10 and 11, in the others: column by column, a draw for
// each suit whose row still wants a face-up card.
const std::vector<int32_t> kSevenNine = {
    kStartSeven,                    // the run's first rank
    kHigh,       kLow, kLow, kLow,  // column 0
    kLow,        kLow, kLow, kLow,  // column 1
    kHigh,       kLow, kLow, kLow,  // column 2: the first row is done
    kLow,        kLow, kLow,        // column 3, forced face up
    kLow,        kLow, kLow,        // column 4, forced face up
};

class CardTableTest : public ::testing::Test {
protected:
    // A default table (13 ranks, 5 x 4 places) drawing the numbers given,
    // then 0; every card has its picture unless missing says otherwise, the
    // default values and a name of its own unless nameOf gives another.
    CardTable MakeTable(std::function<bool(int32_t, int32_t)> missing = nullptr,
                        std::function<std::string(int32_t)> nameOf = nullptr)
    {
        auto face = [missing, nameOf](int32_t suit, int32_t rank) {
            const std::string name = nameOf ? nameOf(rank) : std::to_string(rank);
            return CardTable::TFace{!missing || !missing(suit, rank), CardTable::RankValue(rank, {}), name.c_str()};
        };
        return CardTable(13, 5, 4, face, [draws = mDraws] {
            if (draws->empty())
                return 0;
            const int32_t next = draws->front();
            draws->pop_front();
            return next;
        });
    }
    void Draws(const std::vector<int32_t>& values) { mDraws->assign(values.begin(), values.end()); }
    size_t DrawsLeft() const { return mDraws->size(); }

    static std::string Row(const CardTable& table, int32_t suit)
    {
        std::string row;
        for (int32_t column = 0; column < 5; ++column) {
            const CardTable::TPlace& place = table.PlaceAt(size_t(suit * 5 + column));
            row += place.rank < 0 ? "-" : place.filled ? "U" : "d";
        }
        return row;
    }

    std::shared_ptr<std::deque<int32_t>> mDraws = std::make_shared<std::deque<int32_t>>();
};

TEST_F(CardTableTest, TheDealLaysTwoFaceUpCardsARowAndPilesTheRestInRankOrder)
{
    const struct {
        const char* name;
        std::vector<int32_t> draws;
        int32_t start;
        std::vector<std::string> rows;
        std::vector<int32_t> firstPile;
        size_t drawsLeft;
    } cases[] = {
        // Every draw says face down: the last two columns are needed.
        {"forced at the end", {kHigh}, 8, {"dddUU", "dddUU", "dddUU", "dddUU"}, {8, 9, 10}, 0},
        // Every draw says face up: the first two, and no draw after.
        {"the first two", std::vector<int32_t>(9, kHigh), 8, {"UUddd", "UUddd", "UUddd", "UUddd"}, {10, 11, 12}, 0},
        {"seven and nine", kSevenNine, 7, {"UdUdd", "dddUU", "dddUU", "dddUU"}, {8, 10, 11}, 0},
        // 16384 draws 500, face up; 16383 draws 499.
        {"start 0", {kLow, 16384, 16383, kLow, kLow, kHigh}, 0, {"UUddd", "dddUU", "dddUU", "dddUU"}, {2, 3, 4}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draws(c.draws);
        CardTable table = MakeTable();
        table.Deal();
        EXPECT_EQ(table.Start(), c.start);
        for (int32_t suit = 0; suit < 4; ++suit)
            EXPECT_EQ(Row(table, suit), c.rows[size_t(suit)]);
        EXPECT_EQ(table.Pile(0), c.firstPile);
        EXPECT_EQ(table.Pile(3).size(), 3u);
        EXPECT_EQ(DrawsLeft(), c.drawsLeft);
        EXPECT_EQ(table.PlaceAt(size_t(5 + 4)).rank, c.start + 4);
    }
}

TEST_F(CardTableTest, ACardWithoutItsPictureNeverComesOnTheGridNorIntoAPile)
{
    Draws({kHigh});
    CardTable table = MakeTable([](int32_t suit, int32_t rank) { return suit == 1 && rank == 9; });
    table.Deal();
    EXPECT_EQ(Row(table, 1), "d-dUU");
    EXPECT_EQ(table.Pile(1), (std::vector<int32_t>{8, 10}));
    table.Skip();
    EXPECT_EQ(Row(table, 1), "U-UUU");
}

TEST_F(CardTableTest, EachPileOffersACardDrawnFromItAndTheTopDrawItsFirst)
{
    // A pile of three: trunc(3 x draw / 32767), where the top draw would
    // name the place past the end.
    const struct {
        int32_t draw;
        int32_t rank;
    } cases[] = {{0, 8}, {10922, 8}, {10923, 9}, {21846, 10}, {32766, 10}, {kHigh, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        Draws({kHigh});
        CardTable table = MakeTable();
        table.Deal();
        Draws({c.draw, kLow, kLow, kLow});
        table.Offer(CardTable::kAllSuits);
        EXPECT_EQ(table.OfferedRank(0), c.rank);
        EXPECT_EQ(table.OfferedRank(1), 8);
        Draws({c.draw});
        table.Offer(3);
        EXPECT_EQ(table.OfferedRank(3), c.rank);
        EXPECT_EQ(table.OfferedRank(4), -1);
    }
}

TEST_F(CardTableTest, TwelveRightPlacesSolveTheGameAndAnEmptyPileOffersNothing)
{
    Draws({kHigh});
    CardTable table = MakeTable();
    table.Deal();
    table.Offer(CardTable::kAllSuits);
    int placed = 0;
    for (int32_t suit = 0; suit < 4; ++suit) {
        while (table.OfferedRank(suit) >= 0) {
            EXPECT_FALSE(table.IsSolved());
            const int32_t rank = table.OfferedRank(suit);
            ASSERT_TRUE(table.Place(suit, size_t(suit * 5 + rank - table.Start())));
            ++placed;
        }
        EXPECT_TRUE(table.Pile(suit).empty());
        // The other suits keep their offers.
        if (suit < 3) {
            EXPECT_EQ(table.OfferedRank(3), 8);
        }
    }
    EXPECT_EQ(placed, 12);
    EXPECT_TRUE(table.IsSolved());
    for (int32_t suit = 0; suit < 4; ++suit)
        EXPECT_EQ(Row(table, suit), "UUUUU");
}

TEST_F(CardTableTest, AWrongOrFilledPlaceTakesNothing)
{
    Draws({kHigh});
    CardTable table = MakeTable();
    table.Deal();
    table.Offer(CardTable::kAllSuits);
    ASSERT_EQ(table.OfferedRank(0), 8);
    const struct {
        const char* name;
        int32_t suit;
        size_t place;
    } cases[] = {
        {"another empty place of its row", 0, 1},
        {"a face-up card's place", 0, 3},
        {"its column in another row", 0, 5},
        {"its place, but the suit is another", 1, 0},
        {"past the grid", 0, 20},
        {"no suit", 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(table.Place(c.suit, c.place));
        EXPECT_EQ(Row(table, 0), "dddUU");
        EXPECT_EQ(table.Pile(0).size(), 3u);
        EXPECT_EQ(table.OfferedRank(0), 8);
    }
    EXPECT_TRUE(table.Place(0, 0));
    EXPECT_FALSE(table.Place(0, 0));
}

TEST(CardRankValues, NumbersCountTheirRankPlusTwoFiguresTenAndTheAceEleven)
{
    const struct {
        CardTable::TRankValues values;
        std::vector<int32_t> expected;  // ranks 0 to 13
    } cases[] = {
        {{}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 11, -1}},
        // The ace first and two figures: the ranks past 8 that are neither
        // count -1; a figure that is also the ace counts 10.
        {{10, 11, 0}, {11, 3, 4, 5, 6, 7, 8, 9, 10, -1, 10, 10, -1, -1}},
        {{3, 4, 4}, {2, 3, 4, 10, 10, 7, 8, 9, 10, -1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> values;
        for (int32_t rank = 0; rank < 14; ++rank)
            values.push_back(CardTable::RankValue(rank, c.values));
        EXPECT_EQ(values, c.expected);
    }
}

TEST_F(CardTableTest, ACardFitsAnyEmptyPlaceOfItsSuitWhoseCardShowsTheSameFace)
{
    // Every card of a suit named alike: the face is the value alone. The
    // run 8 to 12 is worth 10, 10, 10, 10, 11; the rows lie face down but
    // for 11 and 12.
    Draws({kHigh});
    CardTable table = MakeTable(nullptr, [](int32_t) { return "card"; });
    table.Deal();
    Draws({kLow, kLow, kLow, kLow});
    table.Offer(CardTable::kAllSuits);
    ASSERT_EQ(table.OfferedRank(0), 8);
    // Rank 10's place takes rank 8: the place shows its own card, and the
    // pile keeps rank 10, which then fits rank 8's place.
    EXPECT_TRUE(table.Place(0, 2));
    EXPECT_EQ(Row(table, 0), "ddUUU");
    EXPECT_EQ(table.Pile(0), (std::vector<int32_t>{9, 10}));
    Draws({kHigh});
    table.Offer(0);
    ASSERT_EQ(table.OfferedRank(0), 9);
    EXPECT_TRUE(table.Place(0, 0));
    ASSERT_EQ(table.OfferedRank(0), 10);
    EXPECT_TRUE(table.Place(0, 1));
    EXPECT_EQ(Row(table, 0), "UUUUU");

    // Names tell the same values apart, and values the same names.
    Draws({kHigh});
    CardTable named = MakeTable(nullptr, [](int32_t rank) { return "card" + std::to_string(rank); });
    named.Deal();
    named.Offer(CardTable::kAllSuits);
    ASSERT_EQ(named.OfferedRank(0), 8);
    EXPECT_FALSE(named.Place(0, 1));
    // The run's first two columns face up: ranks 10, 11 and 12 wait.
    Draws(std::vector<int32_t>(9, kHigh));
    CardTable alike = MakeTable(nullptr, [](int32_t) { return "card"; });
    alike.Deal();
    alike.Offer(CardTable::kAllSuits);
    ASSERT_EQ(alike.OfferedRank(0), 10);
    // The ace's place is worth 11, and another suit's row holds none of its.
    EXPECT_FALSE(alike.Place(0, 4));
    EXPECT_FALSE(alike.Place(1, 3));
    EXPECT_TRUE(alike.Place(0, 3));
    EXPECT_EQ(Row(alike, 0), "UUdUd");
}

TEST_F(CardTableTest, TheSkipEmptiesThePilesAndFillsEveryPlace)
{
    Draws({kHigh});
    CardTable table = MakeTable();
    table.Deal();
    table.Offer(CardTable::kAllSuits);
    table.Skip();
    EXPECT_TRUE(table.IsSolved());
    for (int32_t suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(Row(table, suit), "UUUUU");
        EXPECT_EQ(table.OfferedRank(suit), -1);
    }
}

TEST_F(CardTableTest, TheSavedRowsReadBackToTheSameGrid)
{
    Draws(kSevenNine);
    CardTable table = MakeTable();
    table.Deal();
    table.Offer(CardTable::kAllSuits);
    ASSERT_TRUE(table.Place(1, 5 + 0));
    const auto rows = table.Save();
    ASSERT_TRUE(rows);
    EXPECT_STREQ((*rows)[0].CStr(), "7|9");
    EXPECT_STREQ((*rows)[1].CStr(), "7|10|11");
    EXPECT_STREQ((*rows)[3].CStr(), "10|11");

    CardTable again = MakeTable();
    ASSERT_TRUE(again.Restore("7", *rows));
    EXPECT_EQ(again.Start(), 7);
    for (int32_t suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(Row(again, suit), Row(table, suit));
        EXPECT_EQ(again.Pile(suit), table.Pile(suit));
    }
    // The offers are drawn anew.
    EXPECT_EQ(again.OfferedRank(0), -1);
}

TEST_F(CardTableTest, TheOffersKeptComeBackAndOffersThatDoNotFitThePilesAreRefused)
{
    Draws(kSevenNine);
    CardTable table = MakeTable();
    table.Deal();
    table.Offer(CardTable::kAllSuits);
    ASSERT_TRUE(table.Place(1, 5 + 0));
    // Piles: 8 10 11, 8 9, 7 8 9, 7 8 9; each offers its first.
    EXPECT_STREQ(table.OffersText().CStr(), "0,8;1,8;2,7;3,7;");

    CardTable again = MakeTable();
    ASSERT_TRUE(again.Restore("7", *table.Save()));
    ASSERT_TRUE(again.RestoreOffers("0,11;1,9;2,9;3,7;"));
    EXPECT_EQ(again.OfferedRank(0), 11);
    EXPECT_EQ(again.OfferedRank(1), 9);
    EXPECT_EQ(again.OfferedRank(2), 9);
    EXPECT_EQ(again.OfferedRank(3), 7);
    EXPECT_STREQ(again.OffersText().CStr(), "0,11;1,9;2,9;3,7;");
    EXPECT_TRUE(again.Place(2, 10 + 2));

    const char* const refused[] = {
        "",                      // no suit named
        "0,8;1,8;2,7;",          // a pile that holds cards left out
        "0,8;1,8;2,7;3,7;3,8;",  // a suit twice
        "0,7;1,8;2,7;3,7;",      // a card face up on the grid
        "0,12;1,8;2,7;3,7;",     // a card outside the run
        "0,8;1,8;2,7;3,7;4,7;",  // no such suit
        "0,8;1,8;2,7;3,7",       // a record not ended
        "0,8,1;",                // a record of three
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(again.RestoreOffers(text));
        EXPECT_STREQ(again.OffersText().CStr(), "0,11;1,9;2,7;3,7;");
    }
    // Piles emptied offer nothing, and the text names none of them.
    again.Skip();
    EXPECT_STREQ(again.OffersText().CStr(), "");
    EXPECT_TRUE(again.RestoreOffers(""));
    EXPECT_FALSE(again.RestoreOffers("0,8;"));
}

TEST_F(CardTableTest, ASavedGameThatDoesNotFitIsRefusedSoTheGameDealsAnew)
{
    const CardTable::TRowTexts fine{"7|9", "10|11", "10|11", "10|11"};
    const struct {
        const char* name;
        const char* start;
        CardTable::TRowTexts rows;
        bool restored;
        const char* firstRow;
    } cases[] = {
        {"ours", "7", fine, true, "UdUdd"},
        {"start 0", "0", {"0|1", "3|4", "3|4", "3|4"}, true, "UUddd"},
        {"the last run", "8", fine, true, "dUddd"},
        {"as atoi reads it", " 7x", fine, true, "UdUdd"},
        {"unset reads 0", "", fine, true, "ddddd"},
        {"ranks of no column", "7", {"1|2|x", "10", "10", "10"}, true, "ddddd"},
        {"blanks around a rank", "7", {" 7 |9", "10", "10", "10"}, true, "UdUdd"},
        {"negative", "-1", fine, false, ""},
        {"past the cards", "9", fine, false, ""},
        {"near the int's end", "2147483647", fine, false, ""},
        {"past the int's end", "4294967303", fine, false, ""},
        {"an empty row", "7", {"7|9", "", "10|11", "10|11"}, false, ""},
        {"a row of no rank", "7", {"7|9", "|||", "10|11", "10|11"}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draws({kHigh});
        CardTable table = MakeTable();
        table.Deal();
        EXPECT_EQ(table.Restore(c.start, c.rows), c.restored);
        EXPECT_EQ(Row(table, 0), c.restored ? c.firstRow : "dddUU");
        EXPECT_EQ(table.Start(), c.restored ? int32_t(std::atoi(c.start)) : 8);
    }
}

TEST(CardNamePattern, OnlyOneIntegerConversionNamesTheCards)
{
    const struct {
        const char* pattern;
        bool accepted;
    } cases[] = {
        {"trefle_%02d", true}, {"%d", true},      {"c%x", true},      {"%-3i.png", true}, {"100%%_%u", true},
        {"%.2d", true},        {"% +#o", true},   {"", false},        {"trefle", false},  {"%%", false},
        {"%d_%d", false},      {"%s", false},     {"%n", false},      {"%ld", false},     {"%*d", false},
        {"%100d", false},      {"%.100d", false}, {"trefle%", false}, {"%f", false},      {"%d%", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(IsCardNamePattern(c.pattern), c.accepted);
    }
    EXPECT_STREQ(CardNameOf("trefle_%02d", 7).CStr(), "trefle_07");
}

}  // namespace
