// Clicks as players give them, through the window system's input, acting
// on what lies under them: a piece let go, and an item clicked while
// another flies, where the button was, however late the game reads the
// click; the safe's padlock found by a click in its shackle's loop; the
// boat's next part taken on the boat as built so far; Mr Ferrand's case
// opened only with both its tools found; the card game's skip plate off
// every place, and the bar's cards kept in their places when a suit runs
// out; the item in hand no longer drawn once the pointer has left the
// picture.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/script/ScriptValues.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/temple/TempleOltarMini.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/shell/GameMain.h"
#include "host/system/CRand.h"
#include "tests/assets/solver/CardPuzzlePlayer.h"
#include "tests/assets/solver/CarryPlacePlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class PlayerClicks : public WalkthroughDriver {};

TRect BoundsOf(const CSpecialSprite& picture)
{
    TRect bounds;
    picture.sprite->GetBoundingRect(bounds, IdentitySpec(), -1);
    return bounds;
}

TEST_F(PlayerClicks, APieceIsLetGoWhereTheButtonWasThoughThePointerHasGoneOn)
{
    const TTempleOltarMiniRow& row = kTempleOltarMinis[size_t(ETempleOltarMini::Earth)];
    StartFrom({"Explorer",
               row.screenId,
               {{"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {"EarthTempleFinished", "1"}},
               {}});
    ASSERT_FALSE(HasFatalFailure());
    CloseDialogs();
    const auto* altar = static_cast<const CTempleOltarMini*>(ShownWindowOfKind(CTempleOltarMini::ClassId()));
    ASSERT_NE(altar, nullptr);
    const CarryPlaceModel& model = altar->Model();
    const auto& sprites = Scenario()->mSpecialSprites;
    const TCarryPlacePlayer::THit hit = [&sprites](size_t index, const TPoint& point, int32_t threshold) {
        return sprites[index]->sprite && sprites[index]->sprite->HitTest(point, IdentitySpec(), threshold, -1);
    };
    const TCarryPlacePlayer::TPictures pictures = TCarryPlacePlayer::PicturesOf(*Scenario());
    const TCarryPlacePlayer::TMatching matching = TCarryPlacePlayer::Matching(model, pictures);
    ASSERT_FALSE(matching.pairs.empty());
    const auto [piece, place] = matching.pairs.front();
    const std::optional<TPoint> from =
        TCarryPlacePlayer::PickPoint(model, pictures, piece, BoundsOf(*sprites[piece]), hit);
    const std::optional<TPoint> to =
        TCarryPlacePlayer::DropPoint(model, pictures, piece, place, BoundsOf(*sprites[place]), hit);
    ASSERT_TRUE(from && to);

    Click(from->x, from->y);
    ASSERT_EQ(model.Carried(), piece);
    // The last move the game saw lies on the piece's home; the pointer is
    // off the slot before the game reads the click on it.
    ClickLate(to->x, to->y, 1000, 20);
    EXPECT_EQ(model.RoleOf(pictures[piece].name), CarryPlaceModel::ERole::Set)
        << pictures[piece].name.CStr() << " let go at " << to->x << ", " << to->y;
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(PlayerClicks, AnItemClickedWhileAnotherFliesIsFoundThoughThePointerHasGoneOn)
{
    StartFrom(kTheLetterPieced);
    ASSERT_FALSE(HasFatalFailure());
    ResumeAtScreenChanges(false);
    CloseDialogs();
    const std::optional<TSolverClick> first = TSceneSolver(*Scenario()).NextClick();
    ASSERT_TRUE(first.has_value());
    Click(first->point.x, first->point.y);
    Passes(1);
    ASSERT_TRUE(Scenario()->FindItem(first->name, -1)->flying);
    const std::optional<TSolverClick> second = TSceneSolver(*Scenario()).NextClick();
    ASSERT_TRUE(second.has_value());
    ASSERT_NE(second->name, first->name);
    ClickLate(second->point.x, second->point.y, 600, 740);
    CGameItem* found = Scenario()->FindItem(second->name, -1);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->picked) << second->name.CStr() << " clicked at " << second->point.x << ", " << second->point.y;
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(PlayerClicks, ThePadlockInTheSafeIsFoundByAClickInsideItsShackle)
{
    TPreparedGame openSafe = kTheLetterPieced;
    openSafe.screen = 20001;
    openSafe.keys.push_back({"ProfSafeOpened", "1"});
    StartFrom(openSafe);
    ASSERT_FALSE(HasFatalFailure());
    ResumeAtScreenChanges(false);
    CloseDialogs();
    CGameItem* padlock = Scenario()->FindItem("padlock", -1);
    ASSERT_NE(padlock, nullptr);
    TRect bounds;
    padlock->sceneSprite->GetBoundingRect(bounds, IdentitySpec(), -1);
    // The middle of the shackle's loop, which its picture leaves clear.
    const TPoint inTheLoop((bounds.left + bounds.right) / 2, bounds.top + (bounds.bottom - bounds.top) / 4);
    ASSERT_FALSE(padlock->HitTest(inTheLoop.x, inTheLoop.y, 20));
    // Beside the padlock, nothing is found.
    Click(bounds.left - 6, inTheLoop.y);
    Passes(5);
    EXPECT_FALSE(padlock->picked);
    Click(inTheLoop.x, inTheLoop.y);
    Passes(5);
    EXPECT_TRUE(padlock->picked) << "clicked at " << inTheLoop.x << ", " << inTheLoop.y;
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TRect BoxOf(const CGameItem& item)
{
    const int32_t left = ScriptNumberToInt(item.x), top = ScriptNumberToInt(item.y);
    return TRect(left, top, left + ScriptNumberToInt(item.width), top + ScriptNumberToInt(item.height));
}

TEST_F(PlayerClicks, TheRibsGoOnWhereverTheHullIsClicked)
{
    TPreparedGame atTheBoat = kTheChairsWon;
    atTheBoat.screen = 10011;
    atTheBoat.keys.insert(atTheBoat.keys.end(),
                          {{"VillagePHFinished", "1"}, {"VillageLSFirstDialog", "1"}, {"VillageLSSecondDialog", "1"}});
    atTheBoat.inventory.push_back(
        Carried("ship_bone", "village_prof_house/ship_bone", "village_prof_house/ship_bone", "moveInventory"));
    atTheBoat.inventory.push_back(
        Carried("ship_body", "village_storage/ship_body", "village_storage/ship_body", "moveInventory"));
    StartFrom(atTheBoat);
    ASSERT_FALSE(HasFatalFailure());
    ResumeAtScreenChanges(false);
    CloseDialogs();
    UseItemOn("ship_body", "ship_body");
    ASSERT_FALSE(HasFatalFailure());
    CGameItem* hull = Scenario()->FindItem("ship_body", -1);
    CGameItem* frame = Scenario()->FindItem("ship_bone", -1);
    ASSERT_TRUE(hull && frame);
    ASSERT_EQ(hull->state, 1);

    // The lowest middle point of the hull that the frame's own glow leaves.
    const TRect hullBox = BoxOf(*hull), frameBox = BoxOf(*frame);
    const TPoint onTheHull((hullBox.left + hullBox.right) / 2, hullBox.bottom - 8);
    ASSERT_FALSE(frameBox.Contains(onTheHull));
    TakeInHand("ship_bone");
    ASSERT_FALSE(HasFatalFailure());
    Click(onTheHull.x, onTheHull.y);
    Passes(10);
    EXPECT_EQ(frame->state, 1) << "the frame clicked on the hull at " << onTheHull.x << ", " << onTheHull.y;
    EXPECT_FALSE(Carries("ship_bone"));

    // Off the boat, the part in hand still flies back.
    TakeInHand("ship_chairs");
    ASSERT_FALSE(HasFatalFailure());
    Click(960, 100);
    Passes(10);
    EXPECT_TRUE(Carries("ship_chairs"));
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

// The share of the pixels of the area that differ between two frames.
double ChangedShare(const TArgbImage& a, const TArgbImage& b, const TRect& area)
{
    int changed = 0, all = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x, ++all)
            if (a.At(x, y) != b.At(x, y))
                ++changed;
    return all ? double(changed) / all : 0.0;
}

TEST_F(PlayerClicks, TheCrystalInHandIsNotLeftDrawnWhenThePointerLeavesThePicture)
{
    TPreparedGame atTheDoor = kTheAirAndEarthDone;
    atTheDoor.screen = 10025;
    StartFrom(atTheDoor);
    ASSERT_FALSE(HasFatalFailure());
    CloseDialogs();
    const TPoint pointer(620, 260);
    const TRect around(pointer.x - 20, pointer.y - 20, pointer.x + 20, pointer.y + 20);
    // What the window shows after a few frames.
    const auto shown = [this](const std::string& stage) {
        Passes(6);
        return Screenshot(stage);
    };
    MoveMouse(pointer.x, pointer.y);
    const TArgbImage bare = shown("pointer_only");
    TakeInHand("foldkristaly");
    ASSERT_FALSE(HasFatalFailure());
    MoveMouse(pointer.x, pointer.y);
    const TArgbImage held = shown("crystal_in_hand");
    ASSERT_GT(ChangedShare(bare, held, around), 0.5) << "the crystal in hand is not drawn at the pointer";

    Post(WM_MOUSELEAVE);
    const TArgbImage left = shown("pointer_left");
    EXPECT_LT(ChangedShare(bare, left, around), 0.2) << "the crystal stays drawn where the pointer left";
    // Back in the picture, the crystal is in hand again.
    MoveMouse(pointer.x + 1, pointer.y);
    EXPECT_GT(ChangedShare(bare, shown("pointer_back"), around), 0.5);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

TEST_F(PlayerClicks, MrFerrandsCaseOpensOnlyWithTheCupAndTheCutterBothFound)
{
    TPreparedGame atTheShowcase = kTheLibraryDoorOpen;
    atTheShowcase.screen = 10004;
    StartFrom(atTheShowcase);
    ASSERT_FALSE(HasFatalFailure());
    ResumeAtScreenChanges(false);
    CloseDialogs();
    // The hunt until one tool of the two is carried.
    for (int picks = 0; Carries("tapadokorong") == Carries("uvegvago"); ++picks) {
        ASSERT_LT(picks, 40) << "no tool found";
        ASSERT_TRUE(Pick());
    }
    const size_t closed = ClosedDialogs().size();
    const TPoint onTheCase(720, 350);
    MoveMouse(onTheCase.x, onTheCase.y);
    Click(onTheCase.x, onTheCase.y);
    Passes(10);
    ASSERT_TRUE(WaitForDialog());
    CloseDialogs();
    ASSERT_EQ(ClosedDialogs().size(), closed + 1);
    // The words name the tool still to find.
    const std::string missing =
        StringText(Carries("tapadokorong") ? "sc10004_tool_uvegvago" : "sc10004_tool_tapadokorong");
    EXPECT_EQ(ClosedDialogs().back(), StringText("sc10004_case_wants_tools", missing));
    EXPECT_EQ(Screen(), 10004);

    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    EnterPlace("showcase");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 20004);
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

class CardBar : public GameScreenFixture {};

TEST_F(CardBar, TheSkipPlateCoversNoPlaceAndTheCardsKeepTheirPlacesWhenASuitRunsOut)
{
    TGameState* state = TGameState::GetInstance();
    state->SetState("CardPuzzleStartDlg", "1");
    state->SetState("CardPuzzleIsFinished", "0");
    state->SetState("Card_puzzle_minigame_save", "0");
    CSrand(7);
    SwitchTo(CCardPuzzle::kScreenId);
    TWindow* window = FindInTopModal("cardpuzzle");
    ASSERT_TRUE(window && window->IsKindOf(CCardPuzzle::ClassId()));
    auto* game = static_cast<CCardPuzzle*>(window);
    ASSERT_NE(game->Table(), nullptr);

    for (const char* plate : {"SkipBtn", "SkipBtnDisabled"}) {
        TWindow* skip = FindInTopModal(plate);
        ASSERT_NE(skip, nullptr) << plate;
        const TRect rect = skip->GetScreenRect();
        for (size_t place = 0; place < game->Table()->PlaceCount(); ++place) {
            const TPoint corner = game->Slot(place).corner;
            const TTexturePtr silhouette = game->Slot(place).silhouette->GetTexture();
            const TRect slot(corner.x, corner.y, corner.x + silhouette->GetWidth(), corner.y + silhouette->GetHeight());
            EXPECT_FALSE(rect.left < slot.right && slot.left < rect.right && rect.top < slot.bottom &&
                         slot.top < rect.bottom)
                << plate << " covers place " << place;
        }
    }

    // The bar lays its row out over two frames, after the game's tick.
    const auto barPlaces = [this] {
        Tick();
        DrawScreen();
        DrawScreen();
        std::map<int32_t, int32_t> places;
        for (size_t index = 0; index < Game().GetMiniInventoryCount(); ++index)
            if (const CGameItem* card = Game().GetMiniInventoryItem(index); card->miniSlot == CCardPuzzle::kScreenId)
                places[card->state] = int32_t(card->slotX);
        return places;
    };
    const std::map<int32_t, int32_t> before = barPlaces();
    ASSERT_EQ(before.size(), size_t(CardTable::kSuits));
    // Lay cards until a suit has none left to offer.
    for (int moves = 0; barPlaces().size() == before.size(); ++moves) {
        ASSERT_LT(moves, 20);
        const auto move = TCardPuzzlePlayer::NextMove(*game);
        ASSERT_TRUE(move.has_value());
        Click(move->from.x, move->from.y);
        Click(move->to.x, move->to.y);
        ASSERT_TRUE(game->Table()->PlaceAt(move->place).filled) << move->card;
    }
    const std::map<int32_t, int32_t> after = barPlaces();
    ASSERT_FALSE(after.empty());
    for (const auto& [suit, x] : after)
        EXPECT_EQ(x, before.at(suit)) << "suit " << suit << " moved in the bar";
}

}  // namespace
