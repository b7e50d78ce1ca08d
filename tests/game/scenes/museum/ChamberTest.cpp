// The chamber on the scene kit: its words tick by tick over the five keys
// of the chamber, the Ixtlacoya quest and the professor's bag; the last
// flight that holds the completion back; the bag's reminder once a visit;
// the map's words while the museum holds work and once it holds none; the
// places "open" that lead out only after the second Ixtlacoya talk; and
// what leaving deletes.

#include <string>

#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/Chamber.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// The door "open" lies over (0..50, 0..50), the hunt items at (100, 100).
const TPoint kDoor(20, 20);

class Chamber : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/sprites/disc.png", 8, 8, 0xFFC08040u);
        SetOverlay(true);
    }

    // The chamber with its six words (bodies "O", "Q", "N", "B", "M", "D"),
    // the door and the items "disc1" .. "discN".
    CChamber* Open(int items)
    {
        std::string table = "scenarioID = 10006, scenario_variables = { " + TextBoxVariable("ChamberOpened", "O") +
                            TextBoxVariable("ChamberAllItemCollected", "Q") +
                            TextBoxVariable("ChamberAllItemCollected_noQuest", "N") +
                            TextBoxVariable("ChamberSecondBagNotOpenedYet", "B") +
                            TextBoxVariable("ChamberGoMap", "M") + TextBoxVariable("ChamberGoMapMuseumDone", "D") +
                            "}, useable_place = { 0, 0, 50, 50, 'door', 'open', 'scripts/map.lua', '', 0 },"
                            "ItemList = { ";
        for (int i = 1; i <= items; ++i)
            table += "'disc" + std::to_string(i) + "', '', 100, 100, 'disc', 0, 5, 1, '', '', '', '', ";
        return OpenScene<CChamber>("chamberwindow", table + "}");
    }

    // The chamber's and the neighbours' keys.
    void SetKeys(const char* opened, const char* collected, const char* secondTalk, const char* quest,
                 const char* bagFound, const char* bagFinished)
    {
        SetState("ChamberOpened", opened);
        SetState("ChamberAllItemCollected", collected);
        SetState("IxtlacoyaSecondDialogSaid", secondTalk);
        SetState("IxtlacoyaQuestAccepded", quest);
        SetState("ProfBagFound", bagFound);
        SetState("ProfBagFinished", bagFinished);
    }

    // The words of each tick, the ticks separated by blanks.
    std::string Ticks(CChamber* chamber, int count)
    {
        std::string said;
        for (int tick = 0; tick < count; ++tick) {
            chamber->OnTimer();
            said += (tick ? " " : "") + TakeBodies();
        }
        return said;
    }
};

TEST_F(Chamber, ItsWordsFollowTheKeysTickByTick)
{
    const struct {
        const char* name;
        const char* opened;
        const char* collected;
        const char* secondTalk;
        const char* quest;
        const char* bagFound;
        const char* bagFinished;
        int items;
        const char* ticks;
        const char* collectedAfter;
    } cases[] = {
        {"first visit with nothing to find, the quest accepted", "0", "0", "0", "1", "0", "0", 0, "OQ M N M", "1"},
        {"first visit, items left", "0", "0", "0", "1", "0", "0", 1, "O - - -", "0"},
        {"all found, no quest", "1", "0", "0", "0", "0", "0", 0, "N M N M", "1"},
        {"all found after the second talk, the bag not found", "1", "0", "1", "1", "0", "0", 0, "B - - -", "0"},
        {"all found after the second talk, the bag found", "1", "0", "1", "1", "1", "0", 0, "N M - -", "1"},
        {"a later visit, the bag finished", "1", "1", "1", "1", "1", "1", 0, "N M N M", "1"},
        {"a later visit, the bag not found", "1", "1", "1", "1", "0", "0", 0, "B - - -", "1"},
        {"the second talk's key unset counts as neither", "1", "0", "", "1", "0", "0", 0, "B - - -", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeys(c.opened, c.collected, c.secondTalk, c.quest, c.bagFound, c.bagFinished);
        CChamber* chamber = Open(c.items);
        ASSERT_NE(chamber, nullptr);
        EXPECT_EQ(Ticks(chamber, 4), c.ticks);
        EXPECT_EQ(Key("ChamberOpened"), "1");
        EXPECT_EQ(Key("ChamberAllItemCollected"), c.collectedAfter);
        Leave();
    }
}

// The quest's words, of a game saved long ago, send the player to the show
// pieces in the reception: only while neither is carried and the show's
// cases are not filled.
TEST_F(Chamber, TheQuestsWordsComeOnlyWhileTheShowsPiecesLieInTheReception)
{
    const struct {
        const char* name;
        const char* carried;
        const char* casesFilled;
        const char* ticks;
    } cases[] = {
        {"the pieces in the reception", "", "0", "OQ M"},
        {"a piece carried", "gold_mask", "0", "ON M"},
        {"the cases filled", "", "1", "ON M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKeys("0", "0", "0", "1", "0", "0");
        SetState("IxtlacoyaPushBackFinished", c.casesFilled);
        Game().ClearInventory();
        Carry(c.carried);
        CChamber* chamber = Open(0);
        ASSERT_NE(chamber, nullptr);
        EXPECT_EQ(Ticks(chamber, 2), c.ticks);
        Leave();
    }
}

// The words after the list's end send the player on through the museum
// while it holds work, and back to the town once its story is told and
// every room is done.
TEST_F(Chamber, TheMapsWordsSayWhetherTheMuseumStillHoldsWork)
{
    const struct {
        const char* museumFinished;
        const char* roomsDone;
        const char* ticks;
    } cases[] = {{"0", "1", "N M N M"}, {"1", "0", "N M N M"}, {"1", "1", "N D N D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.museumFinished) + c.roomsDone);
        SetKeys("1", "1", "0", "0", "0", "0");
        for (const TMuseumRoom& room : MuseumRooms())
            for (const char* key : room.doneKeys)
                if (key)
                    SetState(key, c.roomsDone);
        SetState("ChamberAllItemCollected", "1");
        SetState("MuseumFinished", c.museumFinished);
        CChamber* chamber = Open(0);
        ASSERT_NE(chamber, nullptr);
        EXPECT_EQ(Ticks(chamber, 4), c.ticks);
        Leave();
    }
}

TEST_F(Chamber, TheLastFlightHoldsTheCompletionBackAndWithoutAnOverlayTheCountDecides)
{
    SetKeys("1", "0", "0", "0", "0", "0");
    CChamber* chamber = Open(0);
    ASSERT_NE(chamber, nullptr);
    SetFlight(true);
    EXPECT_EQ(Ticks(chamber, 2), "- -");
    SetFlight(false);
    EXPECT_EQ(Ticks(chamber, 1), "N");
    Leave();

    SetOverlay(false);
    SetKeys("1", "0", "0", "0", "0", "0");
    chamber = Open(0);
    ASSERT_NE(chamber, nullptr);
    EXPECT_EQ(Ticks(chamber, 1), "N");
}

TEST_F(Chamber, TheBagReminderComesOnceAVisit)
{
    SetKeys("1", "0", "1", "1", "0", "0");
    CChamber* chamber = Open(0);
    ASSERT_NE(chamber, nullptr);
    EXPECT_EQ(Ticks(chamber, 3), "B - -");
    // Left unfinished, the chamber keeps its scene for the next visit.
    CloseAll();
    ASSERT_NE(Game().FindLoadedScenario(10006), nullptr);
    chamber = Open(0);
    ASSERT_NE(chamber, nullptr);
    EXPECT_EQ(Ticks(chamber, 2), "B -");
}

TEST_F(Chamber, ThePlacesOpenLeadOutOnlyAfterTheSecondIxtlacoyaTalk)
{
    const struct {
        const char* secondTalk;
        const char* swap;
    } cases[] = {{"0", ""}, {"1", "SwapToModal(\"scripts/map.lua\");"}, {"", "SwapToModal(\"scripts/map.lua\");"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondTalk);
        SetKeys("1", "0", c.secondTalk, "0", "0", "0");
        CChamber* chamber = Open(1);
        ASSERT_NE(chamber, nullptr);
        chamber->OnMouseUp(kDoor);
        EXPECT_EQ(texts.Take(), c.swap);
        Leave();
    }
}

TEST_F(Chamber, LeavingDeletesTheScenarioOnceEveryItemIsFoundUnlessBuiltInAPreload)
{
    ExpectScenarioGoesOnceFinished(
        10006, [&](const char* collected) { SetKeys("1", collected, "0", "0", "0", "0"); },
        [&] { return Open(1) != nullptr; });
}

}  // namespace
