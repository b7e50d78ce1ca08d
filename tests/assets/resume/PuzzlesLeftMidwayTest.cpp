// Puzzles a player walks away from in the middle, through the real game:
// a puzzle closed while its last words show (the torn letter; the museum's
// scale, after its objects were left in hand) opens solved and says them
// again, leading back to where it was found; the Ixtlacoya mini-game and the
// scale left by the main menu with a thing in hand give it back to be used;
// the easel's main menu opens with the blade in hand, and the blade is there
// to clean the painting after the resume.

#include <memory>
#include <ostream>
#include <string>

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
#include "tests/assets/support/PreparedGame.h"
#include "tests/assets/support/StoryStages.h"
#include "tests/assets/support/WalkthroughDriver.h"

namespace {

class PuzzlesLeftMidway : public WalkthroughDriver {
public:
    void StartAtTheTornLetter() { StartFrom(kAtTheTornLetter); }
    // The library searched to the scale, in one run. An object of the bar in
    // hand, then one lifted off its pan, as the player leaves by the menu:
    // back, each is there to be laid.
    void LeaveTheScalesObjectsInHand();

protected:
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
};

void PuzzlesLeftMidway::LeaveTheScalesObjectsInHand()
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
    PlayHuntToItsWayOn();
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

// The blade on the easel put back on its slot says nothing, and the main
// menu's button opens the menu, the blade put back first and again with it
// in hand; back on the easel the blade cleans the painting.
TEST_F(PuzzlesLeftMidway, TheEaselsMenuOpensWithTheBladeInHandOrPutBack)
{
    StartFrom(kAtTheEasel);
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

// A puzzle solved and the game closed while its last words show: resumed on
// the puzzle, the words come again, and their close leads back to where the
// puzzle was found.
struct TLastWordsLeftOpen {
    const char* name;
    // To the puzzle, with whatever the case leaves midway there first.
    void (PuzzlesLeftMidway::*reach)();
    std::unique_ptr<IPuzzlePlayer> (*player)();
    const char* words;
    int32_t puzzle;
    int32_t back;
    // Set once the words are closed.
    const char* key;
};

void PrintTo(const TLastWordsLeftOpen& left, std::ostream* out) { *out << left.name; }

class ClosedWithItsLastWordsOpen : public PuzzlesLeftMidway,
                                   public ::testing::WithParamInterface<TLastWordsLeftOpen> {};

TEST_P(ClosedWithItsLastWordsOpen, SaysThemAgainAndLeadsBack)
{
    const TLastWordsLeftOpen& left = GetParam();
    (this->*left.reach)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), left.puzzle);
    ASSERT_TRUE(left.player()->Solve(*this));
    ASSERT_TRUE(WordsOpen(left.words));
    ResumeAtScreenChanges(true);
    SaveAndResume();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Screen(), left.puzzle);
    AwaitScreenChange();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Shown(left.words), 1);
    EXPECT_EQ(Screen(), left.back);
    EXPECT_EQ(GameState(left.key), "1");
    ExpectNoProblems();
}

const TLastWordsLeftOpen kLastWordsLeftOpen[] = {
    {"TheTornLetter", &PuzzlesLeftMidway::StartAtTheTornLetter, NewPlayer<TTornLetterPlayer>, "hlp_profpuzzle_ok",
     20002, 10001, "ProfPuzzleFinished"},
    {"TheScaleAfterItsObjectsWereInHand", &PuzzlesLeftMidway::LeaveTheScalesObjectsInHand,
     NewPlayer<TMuseumScalePlayer>, "museumscale_done", 20006, 10008, "MuseumBibDoorOpened"},
};

INSTANTIATE_TEST_SUITE_P(PuzzlesLeftMidway, ClosedWithItsLastWordsOpen, ::testing::ValuesIn(kLastWordsLeftOpen),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
