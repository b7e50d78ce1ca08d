// The player of the temples' carried pieces: its matching moves a piece
// that fits several places aside for one that fits only the one, and names
// what cannot be matched; its drop point keeps off earlier hidden places
// and later loose pieces; and the shipped doors, each with every stone
// matched, opened by its clicks from a game started at the door until the
// door's finished key is set and its words lead to the altar; and the air
// and earth temples' small altars, every piece matched and set from a game
// resumed at them until the altar's finished key is set and it hands back
// to its temple's altar.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/temple/TempleDoor.h"
#include "game/scenes/temple/TempleOltarMini.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

using TPictures = TCarryPlacePlayer::TPictures;

std::vector<std::string> Names(const TPictures& pictures, const std::vector<size_t>& indices)
{
    std::vector<std::string> names;
    for (size_t index : indices)
        names.push_back(pictures[index].name.CStr());
    return names;
}

std::vector<std::string> PairNames(const TPictures& pictures, const TCarryPlacePlayer::TMatching& matching)
{
    std::vector<std::string> names;
    for (const auto& [piece, place] : matching.pairs)
        names.push_back(std::string(pictures[piece].name.CStr()) + ">" + pictures[place].name.CStr());
    return names;
}

TEST(CarryPlaceMatching, MovesAPieceOfSeveralPlacesAsideAndNamesWhatNoPlaceIsLeftFor)
{
    const TPictures pictures = {{"p1", true}, {"p2", true}, {"any", true}, {"only1", true}, {"extra", true}};
    struct Case {
        std::vector<TString> pairs;
        std::vector<std::string> matched;
        std::vector<std::string> unmatched;
    };
    const Case cases[] = {
        // Taken first, "any" would hold p1 and leave "only1" without one.
        {{"any", "p1", "any", "p2", "only1", "p1"}, {"any>p2", "only1>p1"}, {}},
        {{"any", "p1", "only1", "p1", "extra", "p2"}, {"any>p1", "extra>p2"}, {"only1"}},
        // Listed without a place: only a skip would set it.
        {{"any", "p1", "only1", "p2", "extra"}, {"any>p1", "only1>p2"}, {"extra"}},
    };
    for (const Case& c : cases) {
        CarryPlaceModel model;
        model.Build({"p1", "p2"}, c.pairs);
        const TCarryPlacePlayer::TMatching matching = TCarryPlacePlayer::Matching(model, pictures);
        EXPECT_EQ(PairNames(pictures, matching), c.matched);
        EXPECT_EQ(Names(pictures, matching.unmatched), c.unmatched);
    }
}

TEST(CarryPlaceMatching, TheDropPointIsWhereThePlaceIsFirstAndNoLaterPieceLies)
{
    // Rectangles by picture: place "under" overlaps the left half of
    // "target" and comes first; the later loose piece "b" lies on its
    // right quarter, the earlier "a" (carried) anywhere.
    const TPictures pictures = {{"under", true}, {"target", true}, {"a", true}, {"b", true}};
    const TRect areas[] = {TRect(0, 0, 50, 40), TRect(0, 0, 100, 40), TRect(0, 0, 100, 40), TRect(75, 0, 100, 40)};
    const auto hit = [&areas](size_t index, const TPoint& point, int32_t) {
        return areas[index].left <= point.x && point.x < areas[index].right && areas[index].top <= point.y &&
               point.y < areas[index].bottom;
    };
    CarryPlaceModel model;
    model.Build({"under", "target"}, {"a", "target", "b", "under"});
    const auto point = TCarryPlacePlayer::DropPoint(model, pictures, 2, 1, areas[1], hit);
    ASSERT_TRUE(point.has_value());
    EXPECT_GE(point->x, 50);
    EXPECT_LT(point->x, 75);

    // With "b" over all that "under" leaves, no point is left.
    const TRect wide[] = {areas[0], areas[1], areas[2], TRect(40, 0, 100, 40)};
    const auto none = TCarryPlacePlayer::DropPoint(
        model, pictures, 2, 1, areas[1], [&wide](size_t index, const TPoint& point, int32_t) {
            return wide[index].left <= point.x && point.x < wide[index].right;
        });
    EXPECT_FALSE(none.has_value());
}

// A door, by its row, and the altar its words lead to.
struct TDoor {
    size_t row;
    int32_t altar;
};

void PrintTo(const TDoor& door, std::ostream* out) { *out << kTempleDoors[door.row].className; }

class CarryPlacePlayer : public WalkthroughDriver, public ::testing::WithParamInterface<TDoor> {};

TEST_P(CarryPlacePlayer, ThePlayerOpensTheShippedDoorAndItsWordsLeadToTheAltar)
{
    const TTempleDoorRow& row = kTempleDoors[GetParam().row];
    StartFrom({"Explorer",
               row.screenId,
               {{"StartingLetter", "1"},
                {"StartingLetterClose", "1"},
                {"ProfHauseFinished", "1"},
                {"MuseumFinished", "1"},
                {"ChapterID", "3"}},
               {}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Scenario(), nullptr);
    CloseDialogs();
    const auto* door = static_cast<const CTempleDoor*>(ShownWindowOfKind(CTempleDoor::ClassId()));
    ASSERT_NE(door, nullptr);
    const TPictures pictures = TCarryPlacePlayer::PicturesOf(*Scenario());
    const TCarryPlacePlayer::TMatching matching = TCarryPlacePlayer::Matching(door->Model(), pictures);
    EXPECT_GE(matching.pairs.size(), 5u);
    EXPECT_EQ(Names(pictures, matching.unmatched), std::vector<std::string>());
    Screenshot("door");

    TCarryPlacePlayer player = TCarryPlacePlayer::ForTempleDoor(row.screenId);
    SolvePuzzle(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState(row.finishedKey), "1");
    EXPECT_EQ(Screen(), GetParam().altar);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Doors, CarryPlacePlayer,
                         ::testing::Values(TDoor{0, 10024}, TDoor{1, 10021}, TDoor{2, 10023}, TDoor{3, 10022}),
                         [](const auto& info) { return std::string(kTempleDoors[info.param.row].className); });

// A small altar, by its row, the key its temple's hunt set and the altar it
// hands back to.
struct TSmallAltar {
    size_t row;
    const char* huntFinished;
    int32_t altar;
};

void PrintTo(const TSmallAltar& altar, std::ostream* out) { *out << kTempleOltarMinis[altar.row].className; }

class SmallAltarPlayer : public WalkthroughDriver, public ::testing::WithParamInterface<TSmallAltar> {};

TEST_P(SmallAltarPlayer, ThePlayerSetsEveryPieceAndTheAltarHandsBackToItsTemple)
{
    const TTempleOltarMiniRow& row = kTempleOltarMinis[GetParam().row];
    StartFrom({"Explorer",
               row.screenId,
               {{"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {GetParam().huntFinished, "1"}},
               {}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), row.screenId);
    CloseDialogs();
    const auto* altar = static_cast<const CTempleOltarMini*>(ShownWindowOfKind(CTempleOltarMini::ClassId()));
    ASSERT_NE(altar, nullptr);
    const TPictures pictures = TCarryPlacePlayer::PicturesOf(*Scenario());
    const TCarryPlacePlayer::TMatching matching = TCarryPlacePlayer::Matching(altar->Model(), pictures);
    EXPECT_EQ(matching.pairs.size(), 6u);
    EXPECT_EQ(Names(pictures, matching.unmatched), std::vector<std::string>());
    Screenshot("small_altar");

    TCarryPlacePlayer player = TCarryPlacePlayer::ForSmallAltar(row.screenId);
    SolvePuzzle(player);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState(row.finishedKey), "1");
    // It hands back to the temple's hall, whose last words lead on to the
    // temples' map.
    ASSERT_FALSE(ClosedDialogs().empty());
    EXPECT_EQ(ClosedDialogs().back(), StringText("sc" + std::to_string(GetParam().altar) + "_end"));
    EXPECT_EQ(Screen(), ScreenId(EScreen::SiteMap));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(SmallAltars, SmallAltarPlayer,
                         ::testing::Values(TSmallAltar{size_t(ETempleOltarMini::Air), "AirTempleFinished", 10024},
                                           TSmallAltar{size_t(ETempleOltarMini::Earth), "EarthTempleFinished", 10021}),
                         [](const auto& info) { return std::string(kTempleOltarMinis[info.param.row].className); });

}  // namespace
