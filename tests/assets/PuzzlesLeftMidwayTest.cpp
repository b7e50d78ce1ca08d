// Puzzles a player walks away from in the middle, through the real game:
// the torn letter closed while its last words show opens whole and says
// them again, leading into the study; the Ixtlacoya mini-game and the
// museum's scale left by the main menu with a thing in hand give it back
// to be used, and the scale left while its comic shows leads back to the
// library; the easel's main menu opens with the blade in hand, and the
// blade is there to clean the painting after the resume.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenario/GameScenario.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/museum/IxtlacoyaMiniGame.h"
#include "game/scenes/museum/MuseumScaleWindow.h"
#include "game/shell/GameMain.h"
#include "tests/assets/solver/IxtlacoyaPlayer.h"
#include "tests/assets/solver/MuseumScalePlayer.h"
#include "tests/assets/solver/RestorerPlayer.h"
#include "tests/assets/solver/SceneSolver.h"
#include "tests/assets/solver/TornLetterPlayer.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class PuzzlesLeftMidway : public WalkthroughDriver {
protected:
    int Shown(const std::string& label)
    {
        const std::string text = StringText(label);
        EXPECT_FALSE(text.empty()) << label;
        return int(std::count(ClosedDialogs().begin(), ClosedDialogs().end(), text));
    }

    bool WordsOpen(const std::string& label)
    {
        return Until("the words " + label, [&] { return ShownText("popupbody") == StringText(label); });
    }

    // The main menu's button, as a player presses it with whatever is in
    // hand, and "Resume" back to the screen.
    void WalkAwayByTheMenu()
    {
        const int32_t screen = CGameMain::GetInstance()->GetActualScreen();
        ClickMenuButton("MainMenu");
        ASSERT_TRUE(Until("the main menu", [this] { return ShownWindow("Resume") != nullptr; }));
        ResumeAt(screen);
        Passes(10);
    }

    // A click on the point after the pointer went there.
    void ClickAt(const TPoint& point)
    {
        MoveMouse(point.x, point.y);
        Passes(2);
        Click(point.x, point.y);
        Passes(2);
    }

    void ExpectNoProblems() { EXPECT_EQ(LoggedProblems(), std::vector<std::string>()); }
};

// The letter pieced, the game closed while its words show: resumed on the
// letter, it is whole and its words come again, whose close leads into the
// study.
TEST_F(PuzzlesLeftMidway, TheTornLetterClosedWithItsLastWordsOpenSaysThemAgain)
{
    StartFrom({"Scribe",
               20002,
               {{"StartingLetter", "1"},
                {"StartingLetterClose", "1"},
                {"CH01MapsFirstOpen", "1"},
                {"ProfHauseOpened", "1"}}});
    ASSERT_FALSE(HasFatalFailure());
    TTornLetterPlayer letter;
    ASSERT_TRUE(letter.Solve(*this));
    ASSERT_TRUE(WordsOpen("hlp_profpuzzle_ok"));
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20002);
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("hlp_profpuzzle_ok"), 1);
    EXPECT_EQ(Screen(), 10001);
    EXPECT_EQ(GameState("ProfPuzzleFinished"), "1");
    ExpectNoProblems();
}

// A scrap of the old photograph in hand as the player leaves by the menu:
// back, it lies loose where it was picked up, and the mini-game is played
// to its end.
TEST_F(PuzzlesLeftMidway, TheIxtlacoyaScrapInHandIsLooseAgainAfterTheMenu)
{
    StartFrom(kTheShowRoomsDone);
    ASSERT_FALSE(HasFatalFailure());
    EnterPlace("calendar");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20009);
    CloseDialogs();
    CGameScenario* scene = Scenario();
    ASSERT_NE(scene, nullptr);
    const IxtlacoyaLists::TEntry& scrap = static_cast<const CIxtlacoyaMiniGame*>(
                                              ShownWindowOfKind(CIxtlacoyaMiniGame::ClassId()))
                                              ->Lists()
                                              .List(IxtlacoyaLists::EList::Carry)
                                              .front();
    const std::string name = scrap.name.CStr();
    CSpecialSprite* loose = scene->FindSprite(scrap.name, false);
    ASSERT_TRUE(loose && loose->sprite);
    const TVec2 where = loose->sprite->spec.GetPosition();
    ClickAt(TPoint(int32_t(where.x), int32_t(where.y)));
    ASSERT_TRUE(loose->carried) << name << " was not picked up";

    WalkAwayByTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    loose = Scenario()->FindSprite(TString(name.c_str()), false);
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->carried);
    EXPECT_EQ(loose->sprite->spec.GetPosition().x, where.x);
    EXPECT_EQ(loose->sprite->spec.GetPosition().y, where.y);
    TIxtlacoyaPlayer photos;
    SolvePuzzle(photos);
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Screen(), 10008);
    EXPECT_EQ(GameState("Ixtlacoya_minigame_finish"), "1");
    ExpectNoProblems();
}

// The library searched to the scale. An object of the bar in hand, then
// one lifted off its pan, as the player leaves by the menu: back, each is
// there to be laid, the scale is balanced, and the game closed while its
// comic shows resumes on the scale, whose comic comes again and leads back
// to the library.
TEST_F(PuzzlesLeftMidway, TheScalesObjectInHandComesBackAndItsComicLeadsBackAfterAClose)
{
    StartFrom(kTheShowRoomsDone);
    ASSERT_FALSE(HasFatalFailure());
    ResumeAtScreenChanges(false);
    EnterPlace("calendar");
    ASSERT_FALSE(HasFatalFailure());
    TIxtlacoyaPlayer photos;
    SolvePuzzle(photos);
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 10008);
    PlayHunt();
    ASSERT_FALSE(HasFatalFailure());
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20006);
    CloseDialogs();

    CGameMain* game = CGameMain::GetInstance();
    const auto scale = [this] {
        return static_cast<const CMuseumScaleWindow*>(ShownWindowOfKind(CMuseumScaleWindow::ClassId()));
    };
    ASSERT_NE(scale(), nullptr);
    // An object of the bar in hand.
    CGameItem* inBar = game->GetMiniInventoryItem(0);
    ASSERT_NE(inBar, nullptr);
    const std::string barObject = inBar->name.CStr();
    ClickAt(TPoint(int32_t(inBar->slotX), int32_t(inBar->slotY)));
    ASSERT_NE(game->GetSelectedMiniInventoryItem(), nullptr);
    WalkAwayByTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game->GetSelectedMiniInventoryItem(), nullptr) << barObject << " is still in hand";
    EXPECT_NE(game->FindMiniInventoryItem(TString(barObject.c_str())), nullptr);

    // An object lifted off its pan.
    int32_t lifted = -1;
    for (int32_t kind = 0; kind < ScaleModel::kKinds && lifted < 0; ++kind)
        if (scale()->Scale().Placed(kind))
            lifted = kind;
    ASSERT_GE(lifted, 0) << "nothing lies on the scale";
    // The beam turns a degree a tick: at rest long before this.
    Passes(120);
    const TVec2 on = scale()->Scale().OnScreen(*scale()->Scale().Placed(lifted));
    ClickAt(TPoint(int32_t(on.x), int32_t(on.y)));
    ASSERT_EQ(scale()->Scale().CarriedKind(), lifted);
    WalkAwayByTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(scale()->Scale().Placed(lifted), nullptr);
    EXPECT_FALSE(scale()->Scale().Placed(lifted)->lifted) << ScaleModel::ItemName(lifted) << " hangs in the air";

    TMuseumScalePlayer player;
    ASSERT_TRUE(player.Solve(*this));
    ASSERT_TRUE(WordsOpen("museumscale_done"));
    ResumeAtScreenChanges(true);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), 20006);
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown("museumscale_done"), 1);
    EXPECT_EQ(Screen(), 10008);
    EXPECT_EQ(GameState("MuseumBibDoorOpened"), "1");
    ExpectNoProblems();
}

// The blade on the easel put back on its slot says nothing, and the main
// menu's button opens the menu, the blade put back first and again with it
// in hand; back on the easel the blade cleans the painting.
TEST_F(PuzzlesLeftMidway, TheEaselsMenuOpensWithTheBladeInHandOrPutBack)
{
    StartFrom({"Restorer",
               20008,
               {{"StartingLetter", "1"},
                {"StartingLetterClose", "1"},
                {"ProfHauseFinished", "1"},
                {"MuseumFinished", "1"},
                {"EBFirstDialog", "1"},
                {"EBFindMap", "1"},
                {"EBFindBlade", "1"}},
               {Carried("restorer_blade", "elbibliotheque/restorer_blade", "elbibliotheque/restorer_blade",
                        "moveInventory")}});
    ASSERT_FALSE(HasFatalFailure());
    CGameMain* game = CGameMain::GetInstance();
    TakeInHand("restorer_blade");
    ASSERT_FALSE(HasFatalFailure());
    // Put back with a click on its slot, as a player does.
    TWindow* bar = ShownWindow("InventoryWindow");
    ASSERT_NE(bar, nullptr);
    const TPoint slot =
        TSceneSolver::BarSlotPoint(TPoint(bar->GetScreenRect().left, bar->GetScreenRect().top),
                                   game->GetSelectedInventoryIndex());
    ClickAt(slot);
    Passes(10);
    EXPECT_EQ(game->GetSelectedInventoryItem(), nullptr);
    EXPECT_EQ(Dialog(), nullptr) << "words came as the blade was put back";
    WalkAwayByTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    TakeInHand("restorer_blade");
    ASSERT_FALSE(HasFatalFailure());
    WalkAwayByTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(game->FindInventoryItem("restorer_blade"), nullptr);
    TRestorerPlayer easel;
    SolvePuzzle(easel);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GameState("EBRestauratorFinished"), "1");
    EXPECT_EQ(Screen(), 10010);
    ExpectNoProblems();
}

}  // namespace
