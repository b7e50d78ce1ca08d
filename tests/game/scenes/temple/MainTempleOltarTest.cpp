// The great temple's altar on the scene kit: its slots taking a piece only
// on their opaque pixels, a piece with two slots, the effect beside a filled
// slot; the start dialog once, the finish and the movie, the end screen on
// the next tick; only a finished key of "1" ending the game, and only by a
// press the end screen took a second after it showed; the ending click
// keeping the finished game, saved, and opening the main menu's script.

#include <filesystem>
#include <string>

#include "core/sound/Sound.h"
#include "core/windows/ModalWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

using ERole = CarryPlaceModel::ERole;

const char* const kSounds[] = {"bgeff", "OnSelect", "OnPlace1", "OnPlace2"};

// 20 x 20 pictures: the slots' centres (110, 30) and (150, 30), each slot
// opaque only in its left half; the pieces' centres (20, 110), (50, 110).
const TPoint kSlotAOpaque(104, 30);
const TPoint kSlotAClear(115, 30);
const TPoint kSlotBOpaque(144, 30);
const TPoint kAltarPieceA(20, 110);
const TPoint kAltarPieceB(50, 110);
const TPoint kNowhere(200, 170);

// The end screen's windows; the end picture covers the scene, as the
// game's does.
const char* const kEndWindows = "Window{ name = 'TheEndWnd', x = 0, y = 0, w = 256, h = 192,"
                                "  Window{ name = 'click', x = 0, y = 160, w = 256, h = 20 } },"
                                "Window{ name = 'MainMenu', x = 0, y = 0, w = 20, h = 20 },";

class MainTempleOltar : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/altar/piece.png", 20, 20, 0xFFC08040u);
        AddPicture("images/altar/slot.png", 20, 20, [](int x, int) { return x < 10 ? 0xFF4080C0u : 0x004080C0u; });
        AddPicture("images/altar/e01000.png", 10, 10, 0xFFFFFF00u);
        AddSounds(kSounds, 0.5);
        Run("gLog = '' function DisplayDialog(t) gLog = gLog .. 'movie:' .. tostring(t.swfSplashName) .. ' ' end");
    }

    // Two slots, "pieceA" fitting either, "pieceB" only the second; the
    // start dialog's body is "S".
    CMainTempleOltar* Open(const std::string& children = "")
    {
        std::string table =
            children +
            "scenarioID = 10026, inserting_item = { 'slotA', 'slotB' }, "
            "selecting_item = { 'pieceA', 'slotA', 'pieceA', 'slotB', 'pieceB', 'slotB' }, "
            "specialSprites = { 'slotA', 'images/altar/slot', 100, 20, 0, 0, 'slotB', 'images/altar/slot', 140, 20, "
            "0, 0, 'pieceA', 'images/altar/piece', 10, 100, 0, 0, 'pieceB', 'images/altar/piece', 40, 100, 0, 0 }, "
            "specialanims = { 'e01', 'images/altar/e01', 0, 0, 1, 0, 0, 0, 0, 0 }, " +
            SoundList(kSounds) + ", scenario_variables = { " + TextBoxVariable("MainTempleStartDlg", "S") + "}";
        CMainTempleOltar* altar = OpenScene<CMainTempleOltar>("main_temple_oltar_window", table);
        if (altar)
            altar->GetScenario()->StopAllSounds();
        return altar;
    }

    static const CSpecialAnim& PlacedEffect(CMainTempleOltar* altar)
    {
        return *altar->GetScenario()->mSpecialAnims.front();
    }
};

}  // namespace

TEST_F(MainTempleOltar, APieceIsSetOnlyOnTheOpaquePixelsOfASlotThatTakesIt)
{
    struct Case {
        const char* what;
        TPoint piece, drop;
        const char* sounds;
        bool set;
        // Where the effect's corner goes once a slot is filled.
        int32_t effectX, effectY;
    };
    const Case cases[] = {
        {"its first slot", kAltarPieceA, kSlotAOpaque, "OnSelect OnPlace2", true, 70, 10},
        {"its second slot", kAltarPieceA, kSlotBOpaque, "OnSelect OnPlace2", true, 110, 10},
        {"a slot's clear half", kAltarPieceA, kSlotAClear, "OnSelect OnPlace1", false, 0, 0},
        {"a slot not its own", kAltarPieceB, kSlotAOpaque, "OnSelect OnPlace1", false, 0, 0},
        {"no slot", kAltarPieceB, kNowhere, "OnSelect OnPlace1", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetState("Main_temple_oltar_save", "0");
        CMainTempleOltar* altar = Open();
        ASSERT_NE(altar, nullptr);
        ClickAt(c.piece);
        EXPECT_FALSE(altar->IsSkipArmed());
        ClickAt(c.drop);
        EXPECT_TRUE(altar->IsSkipArmed());
        EXPECT_EQ(Played(altar), c.sounds);
        const char* piece = c.piece.x == kAltarPieceA.x ? "pieceA" : "pieceB";
        EXPECT_EQ(altar->Model().RoleOf(piece), c.set ? ERole::Set : ERole::Loose);
        const CSpecialAnim& effect = PlacedEffect(altar);
        EXPECT_EQ(effect.playing, c.set);
        if (c.set) {
            EXPECT_EQ(effect.x, c.effectX);
            EXPECT_EQ(effect.y, c.effectY);
        }
        Leave();
    }
}

TEST_F(MainTempleOltar, TheAltarComesBackAsItWasLeft)
{
    CMainTempleOltar* altar = Open();
    ASSERT_NE(altar, nullptr);
    ClickAt(kAltarPieceA);
    ClickAt(kSlotBOpaque);
    ClickAt(kAltarPieceB);
    Leave();
    EXPECT_EQ(Key("Main_temple_oltar_insert_items"), "0|0;1|0;");
    EXPECT_EQ(Key("Main_temple_oltar_selecting_items"), "1|1;0|0;0|0;");
    EXPECT_EQ(Key("Main_temple_oltar_save"), "1");

    altar = Open();
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(altar->Model().RoleOf("pieceA"), ERole::Set);
    EXPECT_EQ(altar->Model().RoleOf("slotB"), ERole::Scenery);
    EXPECT_EQ(altar->Model().RoleOf("pieceB"), ERole::Loose);
}

TEST_F(MainTempleOltar, TheStartDialogOnceThenTheFinishAndOnTheNextTickTheEndScreen)
{
    CMainTempleOltar* altar = Open(kEndWindows);
    ASSERT_NE(altar, nullptr);
    EXPECT_FALSE(Visible(altar, "TheEndWnd"));
    // The altar steps every 30 ms.
    Idle(29);
    EXPECT_EQ(TakeBodies(), "-");
    Idle(1);
    EXPECT_EQ(TakeBodies(), "S");
    EXPECT_EQ(Key("MainTempleOltarStarted"), "1");

    // The particle effects wait for the overlay, and start once.
    SetOverlay(true);
    Ticks(altar, 2);
    EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"point 300,350", "reset PowderLeftParticle 0 0",
                                                          "point 300,300", "reset PorLeftParticle4 0 0"}));

    // Solved is what the last frame saw.
    Run("SkipWaterTempleDoorGame()");
    Ticks(altar, 1);
    EXPECT_EQ(Key("MainTempleOltarFinished"), "0");
    DrawWindows();
    EXPECT_TRUE(altar->IsSolved());
    EXPECT_EQ(altar->Model().RoleOf("slotA"), ERole::HiddenPlace);
    Ticks(altar, 1);
    EXPECT_EQ(Key("MainTempleOltarFinished"), "1");
    EXPECT_EQ(Global("gLog"), "movie:main_temple_finish ");
    EXPECT_FALSE(altar->IsEndShown());
    EXPECT_FALSE(Visible(altar, "TheEndWnd"));

    // The story over its dialog (which holds the altar's ticks back).
    SetState("MainTempleEndCaption", "0");
    Ticks(altar, 1);
    EXPECT_TRUE(altar->IsEndShown());
    EXPECT_TRUE(Visible(altar, "TheEndWnd"));
    EXPECT_FALSE(Visible(altar, "MainMenu"));
    Ticks(altar, 5);
    EXPECT_EQ(Global("gLog"), "movie:main_temple_finish ");
    EXPECT_EQ(TakeBodies(), "-");
}

TEST_F(MainTempleOltar, OnlyAFinishedKeyOfOneEndsTheGame)
{
    Run("function SwapToModal(f) gSwap = f end");
    const struct {
        const char* finished;
        bool ends;
    } cases[] = {{"1", true}, {"", false}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("finished '") + c.finished + "'");
        Run("gSwap = ''");
        SetState("MainTempleOltarStarted", "1");
        SetState("MainTempleOltarFinished", c.finished);
        CMainTempleOltar* altar = Open(kEndWindows);
        ASSERT_NE(altar, nullptr);
        Ticks(altar, 1 + CMainTempleOltar::kEndReadingTicks);
        EXPECT_EQ(altar->IsEndShown(), c.ends);
        ClickAt(kNowhere);
        // An ended altar, still up while its swap is only named, draws and
        // steps on.
        DrawWindows();
        Ticks(altar, 1);
        EXPECT_EQ(Global("gSwap") != "", c.ends);
        EXPECT_EQ(Key("MainTempleOltarStarted"), "1");
        Leave();
    }
}

// A game closed over the story of the end: the altar takes the story up at
// the caption it keeps before the end shows, once a visit, so that a story
// that cannot play leaves the end to show.
TEST_F(MainTempleOltar, AStoryOfTheEndLeftMidwayIsTakenUpAtItsCaptionBeforeTheEnd)
{
    SetState("MainTempleOltarStarted", "1");
    SetState("MainTempleOltarFinished", "1");
    SetState("MainTempleEndCaption", "2");
    CMainTempleOltar* altar = Open(kEndWindows);
    ASSERT_NE(altar, nullptr);
    Ticks(altar, 1);
    EXPECT_EQ(Global("gLog"), "movie:main_temple_finish ");
    EXPECT_FALSE(altar->IsEndShown());
    Ticks(altar, 1);
    EXPECT_TRUE(altar->IsEndShown());
    EXPECT_EQ(Global("gLog"), "movie:main_temple_finish ");
}

// Enter and Escape act as the end screen's click, from its second on.
TEST_F(MainTempleOltar, EnterAndEscapeEndTheGameOnceTheEndScreenTakesAClick)
{
    Run("function SwapToModal(f) gSwap = f end");
    for (const char key : {TModalWindow::kEnter, TModalWindow::kEscape}) {
        SCOPED_TRACE(int(key));
        Run("gSwap = ''");
        SetState("MainTempleOltarStarted", "1");
        SetState("MainTempleOltarFinished", "1");
        CMainTempleOltar* altar = Open(kEndWindows);
        ASSERT_NE(altar, nullptr);
        EXPECT_FALSE(altar->OnChar(key)) << "a key before the end screen is not its";
        Ticks(altar, 1);
        ASSERT_TRUE(altar->IsEndShown());
        EXPECT_FALSE(altar->OnChar('a'));
        EXPECT_TRUE(altar->OnChar(key));
        EXPECT_EQ(Global("gSwap"), "") << "a key in the end screen's first second";
        Ticks(altar, CMainTempleOltar::kEndReadingTicks);
        EXPECT_TRUE(altar->OnChar(key));
        EXPECT_NE(Global("gSwap"), "");
        Leave();
    }
}

TEST_F(MainTempleOltar, OnlyAPressTheEndScreenTookASecondAfterItShowedEndsTheGame)
{
    Run("function SwapToModal(f) gSwap = f end gSwap = ''");
    SetState("MainTempleOltarStarted", "1");
    SetState("MainTempleOltarFinished", "1");
    CMainTempleOltar* altar = Open(kEndWindows);
    ASSERT_NE(altar, nullptr);
    // Pressed before the end screen shows (on the story over it), let go
    // over it.
    altar->OnMouseDown(kNowhere);
    Ticks(altar, 1);
    ASSERT_TRUE(altar->IsEndShown());
    altar->OnMouseUp(kNowhere);
    EXPECT_FALSE(Visible(altar, "click")) << "the end asks for a click it does not take";
    ClickAt(kNowhere);
    Ticks(altar, CMainTempleOltar::kEndReadingTicks - 1);
    ClickAt(kNowhere);
    EXPECT_EQ(Global("gSwap"), "") << "a click in the end screen's first second";
    EXPECT_FALSE(altar->TakesEndClick());
    Ticks(altar, 1);
    EXPECT_TRUE(altar->TakesEndClick());
    EXPECT_TRUE(Visible(altar, "click"));
    // A release whose press some other window took.
    altar->OnMouseUp(kNowhere);
    EXPECT_EQ(Global("gSwap"), "");
    ClickAt(kNowhere);
    EXPECT_NE(Global("gSwap"), "");
}

TEST_F(MainTempleOltar, TheEndingClickKeepsTheFinishedGameSavedAndOpensTheMainMenu)
{
    CProfileManager& players = *CProfileManager::GetInstance();
    players.CreateNewUser("Ann");
    SetState("MainTempleOltarStarted", "1");
    SetState("MainTempleOltarFinished", "1");
    // The real swap clears the screen; the menu's script is only named.
    Run("function ReadFile(f) gRead = f gAtSwap = GetGameState('MainTempleOltarFinished') .. ' ' .. "
        "GetResumedActualScreenID() end");
    CMainTempleOltar* altar = Open(kEndWindows);
    ASSERT_NE(altar, nullptr);
    Ticks(altar, 1 + CMainTempleOltar::kEndReadingTicks);
    ASSERT_TRUE(altar->TakesEndClick());

    ClickAt(kNowhere);
    // The cleared screen's windows are deleted on the window manager's next
    // turn.
    Idle(30);
    EXPECT_EQ(FindWindow("scene"), nullptr);
    // The menu's "Resume" comes back to the end.
    EXPECT_EQ(Global("gAtSwap"), "1 10026");
    // The name the swap reads is the main menu's script among the assets.
    const std::string menu = Global("gRead");
    EXPECT_EQ(menu, Game().GetScreenScript(-1).CStr());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TW_SOURCE_DIR) + "/assets/" + menu)) << menu;

    // The game saved at the end.
    SetState("MainTempleOltarFinished", "0");
    players.ReadSavedGame(0);
    EXPECT_EQ(Key("MainTempleOltarFinished"), "1");
    EXPECT_EQ(Game().GetResumedActualScreenID(), 10026);
}
