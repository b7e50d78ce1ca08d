// The carried pieces' rules without a window: picking up, a drop on the
// place that takes the piece or anywhere else, the first hidden place under
// the pointer deciding, a drop and a pick in one click, the skip around the
// carried piece, a piece without a place, a piece that fits two places, the
// thresholds of the hit tests, and the lists saved and read back.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/temple/CarryPlaceModel.h"

namespace {

using ERole = CarryPlaceModel::ERole;
using EList = CarryPlaceModel::EList;

// The scene's pictures: two places (the wrong one for "a" listed first),
// two pieces, a picture in neither list, and a piece without a picture.
enum : size_t { kPlaceB, kPlaceA, kPieceA, kPieceB, kStatue, kGhost };
const std::vector<CarryPlaceModel::TPicture> kPictures = {{"placeB", true}, {"placeA", true}, {"a", true},
                                                          {"b", true},      {"statue", true}, {"ghost", false}};

// Places and pieces listed as the scene tables list them.
CarryPlaceModel Model(const std::vector<TString>& pairs = {"a", "placeA", "b", "placeB", "ghost", "placeA"},
                      int32_t placeThreshold = -1)
{
    CarryPlaceModel model(placeThreshold);
    model.Build({"placeA", "placeB"}, pairs);
    return model;
}

// A click with the pictures of the indices under the pointer.
CarryPlaceModel::TClick ClickOn(CarryPlaceModel& model, const std::set<size_t>& under)
{
    return model.Click(kPictures, [&](size_t index, int32_t) { return under.count(index) > 0; });
}

std::string Roles(const CarryPlaceModel& model)
{
    std::string roles;
    for (const CarryPlaceModel::TPicture& picture : kPictures)
        roles += "HLSs"[int(model.RoleOf(picture.name))];
    return roles;
}

}  // namespace

TEST(CarryPlaceModel, ADropSetsThePieceOnlyOnTheFirstHiddenPlaceUnderThePointer)
{
    struct Case {
        const char* what;
        std::set<size_t> dropOn;
        bool placeBShownBefore;
        bool set;
        const char* roles;  // H hidden place, L loose, S set, s scenery
    };
    const Case cases[] = {
        {"its own place", {kPlaceA}, false, true, "HsSLsL"},
        {"another piece's place", {kPlaceB}, false, false, "HHLLsL"},
        {"nowhere", {}, false, false, "HHLLsL"},
        {"the wrong place listed first over its own", {kPlaceB, kPlaceA}, false, false, "HHLLsL"},
        {"a shown place over its own", {kPlaceB, kPlaceA}, true, true, "ssSLsL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarryPlaceModel model = Model();
        if (c.placeBShownBefore)
            model.RestoreText(EList::Places, "0|0;1|0;");
        CarryPlaceModel::TClick pick = ClickOn(model, {kPieceA});
        EXPECT_EQ(pick.picked, kPieceA);
        EXPECT_FALSE(pick.dropped);
        EXPECT_EQ(model.Carried(), kPieceA);

        CarryPlaceModel::TClick drop = ClickOn(model, c.dropOn);
        EXPECT_EQ(drop.dropped, kPieceA);
        EXPECT_EQ(drop.set, c.set);
        EXPECT_FALSE(drop.picked);
        EXPECT_FALSE(model.Carried());
        EXPECT_EQ(Roles(model), c.roles);
    }
}

TEST(CarryPlaceModel, OneClickDropsTheCarriedPieceAndPicksOnlyALaterOne)
{
    struct Case {
        const char* what;
        size_t carried;
        size_t other;
        bool picked;
    };
    const Case cases[] = {
        {"the other piece after it", kPieceA, kPieceB, true},
        {"the other piece before it", kPieceB, kPieceA, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarryPlaceModel model = Model();
        ClickOn(model, {c.carried});
        const CarryPlaceModel::TClick click = ClickOn(model, {c.carried, c.other});
        EXPECT_EQ(click.dropped, c.carried);
        EXPECT_FALSE(click.set);
        EXPECT_EQ(click.picked.has_value(), c.picked);
        EXPECT_EQ(model.Carried().has_value(), c.picked);
    }
}

TEST(CarryPlaceModel, PicturesWithoutAPictureOrOutsideTheListsAreNeverPicked)
{
    CarryPlaceModel model = Model();
    EXPECT_FALSE(ClickOn(model, {kGhost, kStatue, kPlaceA}).picked);
    EXPECT_FALSE(model.Carried());
    model.Skip(kPictures);
    // The piece without a picture holds nothing back, and stays loose.
    EXPECT_FALSE(model.HasLoose(kPictures));
    EXPECT_EQ(model.RoleOf("ghost"), ERole::Loose);
}

TEST(CarryPlaceModel, TheSkipSetsEveryLoosePieceButTheCarriedOneAndShowsNoPlace)
{
    CarryPlaceModel model = Model();
    ClickOn(model, {kPieceA});
    model.Skip(kPictures);
    EXPECT_EQ(Roles(model), "HHLSsL");
    EXPECT_EQ(model.Carried(), kPieceA);
    EXPECT_TRUE(model.HasLoose(kPictures));
    EXPECT_TRUE(ClickOn(model, {kPlaceA}).set);
    EXPECT_FALSE(model.HasLoose(kPictures));
}

TEST(CarryPlaceModel, AnOddPairListLeavesAPieceThatOnlyTheSkipSets)
{
    CarryPlaceModel model = Model({"a", "placeA", "b"});
    for (size_t place : {kPlaceA, kPlaceB}) {
        ClickOn(model, {kPieceB});
        EXPECT_FALSE(ClickOn(model, {place}).set);
    }
    model.Skip(kPictures);
    EXPECT_EQ(model.RoleOf("b"), ERole::Set);
}

TEST(CarryPlaceModel, APieceListedForTwoPlacesFitsEither)
{
    for (size_t place : {kPlaceA, kPlaceB}) {
        SCOPED_TRACE(place);
        CarryPlaceModel model = Model({"a", "placeA", "a", "placeB"});
        ClickOn(model, {kPieceA});
        EXPECT_TRUE(ClickOn(model, {place}).set);
        EXPECT_EQ(model.RoleOf("a"), ERole::Set);
        EXPECT_EQ(model.RoleOf(kPictures[place].name), ERole::Scenery);
        // The first record of the piece is the one marked set.
        EXPECT_EQ(model.SaveText(EList::Pieces), "1|1;0|0;");
    }
}

TEST(CarryPlaceModel, PiecesAreHitByTheirRectanglePlacesWithTheModelsThreshold)
{
    for (int32_t threshold : {-1, 10}) {
        SCOPED_TRACE(threshold);
        CarryPlaceModel model = Model({"a", "placeA"}, threshold);
        std::vector<std::pair<size_t, int32_t>> asked;
        const auto hit = [&](size_t index, int32_t t) {
            asked.emplace_back(index, t);
            return index == kPieceA || index == kPlaceA;
        };
        model.Click(kPictures, hit);
        model.Click(kPictures, hit);
        const std::vector<std::pair<size_t, int32_t>> expected = {
            {kPieceA, -1}, {kPlaceB, threshold}, {kPlaceA, threshold}};
        EXPECT_EQ(asked, expected);
    }
}

TEST(CarryPlaceModel, TheListsAreSavedAndReadBackWithoutTheCarriedPiece)
{
    CarryPlaceModel model = Model();
    ClickOn(model, {kPieceA});
    ClickOn(model, {kPlaceA});
    ClickOn(model, {kPieceB});
    EXPECT_EQ(model.SaveText(EList::Places), "1|0;0|0;");
    EXPECT_EQ(model.SaveText(EList::Pieces), "1|1;0|0;0|0;");

    CarryPlaceModel next = Model();
    next.RestoreText(EList::Places, model.SaveText(EList::Places));
    next.RestoreText(EList::Pieces, model.SaveText(EList::Pieces));
    EXPECT_EQ(Roles(next), "HsSLsL");
    EXPECT_FALSE(next.Carried());

    // A shorter text restores the pieces it holds; the rest stay loose.
    CarryPlaceModel shorter = Model();
    shorter.RestoreText(EList::Pieces, "1|1;");
    EXPECT_EQ(Roles(shorter), "HHSLsL");
}
