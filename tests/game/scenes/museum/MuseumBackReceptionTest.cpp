// The museum's back reception: the end comic and keys that wait for the last
// flight, the comic left out when the map puzzle was finished first or the
// list ended on an earlier visit, the opening words once with the pointer
// left as it was, the double door that answers only after the puzzle, the
// puzzle's key reset with every fresh load of the scene, and a pointer and
// a press that change nothing.

#include <string>
#include <vector>

#include "core/runtime/Platform.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumBackReception.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

constexpr const char* kOpening = "MuseumBackReceptionOpened";
constexpr const char* kOpeningRoomsKnown = "MuseumBackReceptionOpenedRoomsKnown";
constexpr const char* kWordsDue = "MuseumBackReceptionWordsDue";
constexpr const char* kPuzzle = "MMPuzleIsFinished";
constexpr const char* kFinished = "MuseumBackReceptionFinished";

class MuseumBackReception : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 20, 20, 0xFFC08040u);
        Run("function SwapToModal(s) gSwapped = s end");
        SetState(kOpening, "1");
        // The list's end finds the show's two pieces carried.
        Carry("gold_mask feather_fan");
    }

    // The reception with its opening words "O" and its end comic "E"
    // (unless other variables are given), the items "disc1" .. "discN" to
    // find, 20 pixels square from (120, 20) on, 40 apart down the double
    // door, which covers (100, 0)-(200, 180). Leaving saves the scenario's
    // items under its id, and the next load of that id restores them.
    CMuseumBackReception* Open(int items, const std::string& variables = Dialogs(), int id = 10003)
    {
        std::string list = "ItemList = { ";
        for (int i = 1; i <= items; ++i)
            list += "'disc" + std::to_string(i) + "', '', 120, " + std::to_string(20 + 40 * (i - 1)) +
                    ", 'disc', 0, 5, 1, '', 'big', '', '', ";
        return OpenScene<CMuseumBackReception>(
            "museumbackreceptionwindow", "scenarioID = " + std::to_string(id) + ", scenario_variables = { " +
                                             variables + "}," + list +
                                             "}, useable_place = { 100, 0, 200, 180, 'door', 'open', '', '', 0 },");
    }

    static std::string Dialogs() { return TextBoxVariable(kOpening, "O") + EndComic(); }
    static std::string EndComic() { return TextBoxVariable("comicswindow_end_scene", "E"); }
};

TEST_F(MuseumBackReception, TheEndWaitsForTheLastFlightAndLeavesTheComicToAPuzzleFinishedFirst)
{
    // Three ticks, the first while a flight runs when the case says so:
    // each tick's bodies, then "MMPuzleIsFinished" and
    // "MuseumBackReceptionFinished". Each case has a scenario id of its own.
    const struct {
        const char* name;
        int items;
        bool overlay;
        bool flight;
        const char* puzzleFirst;
        bool endComic;
        std::vector<std::string> ticks;
        // The list ended on an earlier visit, whose fresh load cleared the
        // puzzle's key: the end's words were said then.
        const char* endedBefore = "0";
    } cases[] = {
        {"items left", 1, true, false, "0", true, {"- 0 0", "- 0 0", "- 0 0"}},
        {"the last flight still runs", 0, true, true, "0", true, {"- 0 0", "E 1 1", "- 1 1"}},
        {"no overlay", 0, false, false, "0", true, {"E 1 1", "- 1 1", "- 1 1"}},
        {"the puzzle finished first", 0, true, false, "1", true, {"- 1 1", "- 1 1", "- 1 1"}},
        {"no end comic", 0, true, false, "0", false, {"- 1 1", "- 1 1", "- 1 1"}},
        {"a visit after the end", 0, true, false, "0", true, {"- 1 1", "- 1 1", "- 1 1"}, "1"},
    };
    int id = 10003;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetOverlay(c.overlay);
        SetFlight(c.flight);
        ++id;
        CMuseumBackReception* reception = Open(c.items, c.endComic ? EndComic() : "", id);
        ASSERT_NE(reception, nullptr);
        SetState(kPuzzle, c.puzzleFirst);
        SetState(kFinished, c.endedBefore);
        std::vector<std::string> ticks;
        for (int tick = 0; tick < 3; ++tick) {
            reception->OnTimer();
            SetFlight(false);
            ticks.push_back(TakeBodies() + " " + Key(kPuzzle) + " " + Key(kFinished));
        }
        EXPECT_EQ(ticks, c.ticks);
        Leave();
    }
}

// The end's words say where the show's pieces found here are, both carried
// or the last of them, and lead on to the show room only while it has more
// to show.
TEST_F(MuseumBackReception, TheEndsWordsFollowWhatBecameOfTheShowsPieces)
{
    const char* const showRoomDone[] = {"IxtlacoyaAllItemCollected", "Ixtlacoya_minigame_finish",
                                        "IxtlacoyaLastDialogSaid"};
    const struct {
        const char* name;
        const char* casesFilled;
        const char* showRoomDone;
        const char* carried;
        const char* said;
    } cases[] = {
        {"the pieces carried", "0", "0", "gold_mask feather_fan", "E"},
        {"one piece in its case, the other carried", "0", "0", "feather_fan", "L"},
        {"the pieces in their cases", "1", "0", "", "P"},
        {"the show room done", "1", "1", "", "D"},
    };
    SetOverlay(false);
    int id = 10003;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("IxtlacoyaPushBackFinished", c.casesFilled);
        for (const char* key : showRoomDone)
            SetState(key, c.showRoomDone);
        SetState(kPuzzle, "0");
        SetState(kFinished, "0");
        Game().ClearInventory();
        Carry(c.carried);
        CMuseumBackReception* reception = Open(0,
                                               EndComic() + TextBoxVariable("comicswindow_end_scene_last_piece", "L") +
                                                   TextBoxVariable("comicswindow_end_scene_pieces_placed", "P") +
                                                   TextBoxVariable("comicswindow_end_scene_show_room_done", "D"),
                                               ++id);
        ASSERT_NE(reception, nullptr);
        reception->OnTimer();
        EXPECT_EQ(TakeBodies(), c.said);
        Leave();
    }
}

TEST_F(MuseumBackReception, TheOpeningWordsComeOnceAndOnlyWithTheirTextLeavingThePointerAsItWas)
{
    // Words without a text cannot be read: they stay due.
    // After the travel map led into a back room, the words say so.
    const std::string both = TextBoxVariable(kOpening, "O") + TextBoxVariable(kOpeningRoomsKnown, "K");
    // The back hall's door opens the reception and leaves its words due;
    // entered unopened (the door opened by itself), the reception opens
    // itself.
    const struct {
        const char* name;
        const char* key;
        const char* due;
        const char* backRoomEntered;
        std::string variables;
        const char* bodies;
        const char* keyAfter;
        const char* dueAfter;
    } cases[] = {
        {"opened by the keys", "1", "1", "0", both, "O-", "1", "0"},
        {"entered unopened", "0", "0", "0", both, "O-", "1", "0"},
        {"first visit, a back room entered", "1", "1", "1", both, "K-", "1", "0"},
        {"seen before", "1", "0", "0", both, "--", "1", "0"},
        {"empty text", "1", "1", "0", "'MuseumBackReceptionOpened', 'str', '', ", "--", "1", "1"},
        {"no variable", "0", "0", "0", "", "--", "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState(kOpening, c.key);
        SetState(kWordsDue, c.due);
        SetState("ChamberOpened", c.backRoomEntered);
        CMuseumBackReception* reception = Open(1, c.variables);
        ASSERT_NE(reception, nullptr);
        TPlatform::GetInstance()->ShowSystemCursor(false);
        reception->OnTimer();
        std::string bodies = TakeBodies();
        reception->OnTimer();
        bodies += TakeBodies();
        EXPECT_EQ(bodies, c.bodies);
        EXPECT_EQ(Key(kOpening), c.keyAfter);
        // Read (the test's boxes close at once), they are due no more;
        // words that could not show stay due.
        EXPECT_EQ(Key(kWordsDue), c.dueAfter);
        EXPECT_FALSE(TPlatform::GetInstance()->IsSystemCursorShown());
        Leave();
    }
}

TEST_F(MuseumBackReception, TheDoorLeadsToTheShowRoomOnlyOnceThePuzzleIsFinished)
{
    for (const char* puzzle : {"0", "1"}) {
        SCOPED_TRACE(puzzle);
        const bool open = std::string(puzzle) == "1";
        SetOverlay(true);
        CMuseumBackReception* reception = Open(1);
        ASSERT_NE(reception, nullptr);
        auto* screen = new TModalWindow;
        screen->SetName("GameScreen");
        Manager().PushModal(screen);
        SetState(kPuzzle, puzzle);
        SetState("MuseumBackFinished", "0");
        Game().SetMapAvailable(false);
        Run("gSwapped = ''");
        reception->OnTimer();
        EXPECT_EQ(reception->IsPuzzleFinished(), open);
        DrawWindows();
        // On the item over the door: it is picked either way.
        reception->OnMouseUp(TPoint(125, 25));
        EXPECT_TRUE(reception->GetScenario()->FindItem("disc1", 5)->picked);
        EXPECT_EQ(Global("gSwapped"), open ? "scripts/ixtlacoya.lua" : "");
        EXPECT_EQ(Key("MuseumBackFinished"), open ? "1" : "0");
        EXPECT_EQ(Game().IsMapAvailable(), open);
        Leave();
    }
}

TEST_F(MuseumBackReception, EachFreshLoadResetsThePuzzlesKeyAndEveryExitDeletesTheScenario)
{
    // A fresh load, leaving deletes the scenario.
    SetState(kPuzzle, "1");
    ASSERT_NE(Open(1), nullptr);
    EXPECT_EQ(Key(kPuzzle), "0");
    CloseAll();
    EXPECT_EQ(Game().FindLoadedScenario(10003), nullptr);

    // Made during a preload: loaded afresh too, but kept when it goes.
    SetState(kPuzzle, "1");
    Game().BeginBusy();
    ASSERT_NE(Open(1), nullptr);
    Game().EndBusy();
    EXPECT_EQ(Key(kPuzzle), "0");
    CloseAll();
    ASSERT_NE(Game().FindLoadedScenario(10003), nullptr);

    // The scenario the game object still holds keeps the key as it is.
    SetState(kPuzzle, "1");
    CMuseumBackReception* reception = Open(1);
    ASSERT_NE(reception, nullptr);
    EXPECT_EQ(Key(kPuzzle), "1");
    reception->OnTimer();
    EXPECT_TRUE(reception->IsPuzzleFinished());
    CloseAll();
    EXPECT_EQ(Game().FindLoadedScenario(10003), nullptr);
}

TEST_F(MuseumBackReception, ThePointerLightsNothingAndAPressPassesOn)
{
    TPressCounter* below = AddPressCounter();
    CMuseumBackReception* reception = Open(1);
    ASSERT_NE(reception, nullptr);
    SetState(kPuzzle, "1");
    reception->OnTimer();
    TPlatform::GetInstance()->ShowSystemCursor(false);
    Move(150, 150);
    const CUseablePlace& door = *reception->GetScenario()->mPlaces.at(0);
    EXPECT_FALSE(door.hover || door.glowing || door.playHover);
    EXPECT_FALSE(TPlatform::GetInstance()->IsSystemCursorShown());
    EXPECT_EQ(reception->GetScenario()->mMousePos, TPoint(150, 150));
    Click(150, 170);
    EXPECT_EQ(below->presses, 1);
}

}  // namespace
