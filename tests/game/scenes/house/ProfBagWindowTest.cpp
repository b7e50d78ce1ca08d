// The professor's bag on the scene kit: the wheels' sounds, the positions
// the saved game keeps between visits, the opening wheel by wheel after a
// skip, the open bag with its first-visit and closing comics, the pick that
// tells of the museum's scale, a short list of wheel pictures, and the skip
// that no longer reaches a bag that is gone.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/sound/Sound.h"
#include "core/windows/WindowFlags.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/house/ProfBagWindow.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

// Wheel w's pictures are drawn at (20 + 40 w, 100), each entry in a grey of
// its own.
uint32_t BagEntryColour(int entry) { return 0xFF000000u | uint32_t(0x050505 * (entry + 1)); }

class ProfBag : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/bg.png", 256, 192, 0xFF204060u);
        AddPicture("images/inside.png", 256, 192, 0xFF603020u);
        AddPicture("images/sprites/disc.png", 20, 20, 0xFFC08040u);
        for (int entry = 0; entry < 44; ++entry)
            AddPicture("images/e" + std::to_string(entry) + ".png", 10, 10, BagEntryColour(entry));
        AddSounds(std::array{"zar_teker", "zarOk", "zar_nyit", "useplace"});
        SetState("ProfBagOpened", "0");
        SetState("ProfBagFound", "1");
        SetState("ProfBagFinished", "0");
        SetState("MuseumScaleInfoPicked", "0");
    }

    // The bag with the entries of its sprite list and the items' rows.
    CProfBagWindow* Open(int entries = 44, const std::string& items = kDisc)
    {
        std::string sprites = "specialSprites = { ";
        for (int entry = 0; entry < entries; ++entry) {
            const int wheel = entry < 40 ? entry % 4 : 43 - entry;
            sprites +=
                "'e', 'images/e" + std::to_string(entry) + "', " + std::to_string(20 + 40 * wheel) + ", 100, 0, 0, ";
        }
        return OpenScene<CProfBagWindow>(
            "ProfbagWindow",
            "scenarioID = 20007, prev_Scenario = 10001, bgimage = 'images/bg', BGw = 256, BGh = 192, "
            "BGlayers = { 0, 'images/inside', 0, 0 }, "
            "scenario_variables = { 'openedBag', "
            "'bool', 0, " +
                TextBoxVariable("comicswindowbagfound", "B") + TextBoxVariable("comicswindow", "C") +
                "}, scenario_BgEffect_List = { 'zar_teker', 'audio/zar_teker.ogg', 'zarOk', 'audio/zarOk.ogg', "
                "'zar_nyit', 'audio/zar_nyit.ogg', 'useplace', 'audio/useplace.ogg' }, " +
                sprites + "}, ItemList = { " + items +
                " }, Window{ name = 'SkipProfLock', x = 150, y = 140, w = 100, h = 40 },"
                " Window{ name = 'SkipProfLockDisabled', x = 150, y = 140, w = 100, h = 40 }");
    }

    // The entries drawn for wheels 0 to 3 ("-" where none is).
    std::string DrawnEntries()
    {
        DrawWindows();
        std::string drawn;
        for (int wheel = 0; wheel < 4; ++wheel) {
            std::string entry = "-";
            for (int e = 0; e < 44; ++e)
                if (Frame().At(25 + 40 * wheel, 105) == BagEntryColour(e))
                    entry = std::to_string(e);
            drawn += (wheel ? " " : "") + entry;
        }
        return drawn;
    }

    // The wheels as a visit before left them, lowest first.
    void KeepWheels(const std::string& digits)
    {
        SetState("Prof_bag_save", "1");
        SetState("Prof_bag_wheels", digits.c_str());
    }

    bool Visible(CProfBagWindow* bag, const char* name)
    {
        TWindow* child = bag->FindChild(name);
        return child && (child->GetFlags() & kWindowVisible);
    }

    // An item to find, of state 5 with no action.
    static constexpr const char* kDisc = "'disc', '', 20, 20, 'disc', 0, 5, 1, '', '', '', '', ";
};

TEST_F(ProfBag, ATurnShowsTheSkipButton192TicksLaterWithItsFlashAndTheSceneBeforeLendsItsSettings)
{
    SetOverlay(true);
    auto study = std::make_unique<CGameScenario>();
    study->mId = 10001;
    study->mHintAllowed = false;
    study->mInventoryUse = true;
    Game().AddScenario(std::move(study));
    KeepWheels("0,0,0,0;");
    CProfBagWindow* bag = Open();
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(Game().AreHintsAllowed());
    EXPECT_TRUE(Game().IsInventoryUsed());

    bag->OnMouseUp(TPoint(900, 520));
    Ticks(bag, 191);
    EXPECT_FALSE(Visible(bag, "SkipProfLock"));
    bag->OnTimer();
    EXPECT_TRUE(Visible(bag, "SkipProfLock"));
    // The button's screen rectangle is (150, 140, 250, 180).
    EXPECT_EQ(Overlay()->calls, std::vector<std::string>{"flash 215,157"});
}

TEST_F(ProfBag, EachTurnClicksAndAWheelArrivingAtItsDigitRings)
{
    KeepWheels("5,3,9,0;");
    CProfBagWindow* bag = Open();
    ASSERT_NE(bag, nullptr);
    std::vector<std::string> sounds;
    for (const TPoint point : {TPoint(900, 520), TPoint(900, 520), TPoint(900, 520), TPoint(10, 10)}) {
        bag->OnMouseUp(point);
        sounds.push_back(Played(bag));
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"zar_teker", "zar_teker zarOk", "zar_teker", ""}));
    EXPECT_FALSE(bag->Wheels().IsSolved());
    // Back to 7 round the nine, then the top wheel: all four right.
    for (int click = 0; click < 9; ++click)
        bag->OnMouseUp(TPoint(900, 520));
    EXPECT_FALSE(bag->Wheels().IsSolved());
    bag->OnMouseUp(TPoint(850, 420));
    EXPECT_EQ(Played(bag), "zar_teker zarOk");
    EXPECT_TRUE(bag->Wheels().IsSolved());
    // A solved lock turns no more.
    bag->OnMouseUp(TPoint(850, 420));
    EXPECT_EQ(Played(bag), "");
    EXPECT_EQ(bag->Wheels().Values(), BagWheels::kCombination);
}

TEST_F(ProfBag, TheWheelsStayAsLeftBetweenVisitsInTheSavedGameAndANewGameDealsThemAt0To8)
{
    KeepWheels("2,9,4,8;");
    CProfBagWindow* bag = Open();
    ASSERT_NE(bag, nullptr);
    bag->OnMouseUp(TPoint(900, 480));
    bag->OnMouseUp(TPoint(900, 480));
    CloseAll();
    EXPECT_EQ(Key("Prof_bag_save"), "1");
    EXPECT_EQ(Key("Prof_bag_wheels"), "2,1,4,8;");
    bag = Open();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Wheels().Values(), (BagWheels::TValues{2, 1, 4, 8}));
    EXPECT_EQ(DrawnEntries(), "8 5 18 35");
    CloseAll();

    std::set<int32_t> seen;
    for (int game = 0; game < 50; ++game) {
        SetState("Prof_bag_save", "0");
        bag = Open();
        ASSERT_NE(bag, nullptr);
        for (int32_t value : bag->Wheels().Values()) {
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 8);
            seen.insert(value);
        }
        CloseAll();
    }
    EXPECT_EQ(seen.size(), 9u);
}

// What was kept does not fit four wheels: the bag deals afresh and says so.
// A bag open forgets its wheels.
TEST_F(ProfBag, AKeptTextThatFitsNoWheelsIsDealtAfreshAndAnOpenBagForgetsItsWheels)
{
    size_t told = 0;
    for (const char* damaged : {"2,9,4;", "2,9,4,8,1;", "2,9,4,10;", "2,9,4,8;2,9,4,8;", "2,9,4,8", "-1,9,4,8;"}) {
        SCOPED_TRACE(damaged);
        KeepWheels(damaged);
        CProfBagWindow* bag = Open();
        ASSERT_NE(bag, nullptr);
        for (int32_t value : bag->Wheels().Values())
            EXPECT_LE(value, 8);
        EXPECT_EQ(LogCount("Prof_bag_wheels does not fit the puzzle"), ++told);
        CloseAll();
    }
    KeepWheels("7,3,9,0;");
    CProfBagWindow* bag = Open();
    ASSERT_NE(bag, nullptr);
    bag->OnMouseUp(TPoint(850, 420));
    ASSERT_TRUE(bag->Wheels().IsSolved());
    SetState("ProfBagOpened", "1");
    CloseAll();
    EXPECT_EQ(Key("Prof_bag_save"), "0");
    EXPECT_EQ(Key("Prof_bag_wheels"), "");
}

TEST_F(ProfBag, ASkipOpensTheLockOver101TicksTopWheelFirstWithItsButtonGreyAtOnce)
{
    KeepWheels("0,0,0,0;");
    Game().AddInventoryItem("bagcetli", "bagcetli", "bag_cetli", "bagcetli", nullptr);
    CProfBagWindow* bag = Open();
    ASSERT_NE(bag, nullptr);
    bag->OnTimer();
    EXPECT_TRUE(Visible(bag, "SkipProfLockDisabled"));
    Run("SkipProfLock()");
    EXPECT_TRUE(bag->Wheels().IsSolved());

    std::vector<std::string> drawn;
    std::string sounds;
    for (int tick = 1; tick <= 101; ++tick) {
        bag->OnTimer();
        EXPECT_FALSE(Visible(bag, "SkipProfLock")) << "tick " << tick;
        EXPECT_TRUE(Visible(bag, "SkipProfLockDisabled")) << "tick " << tick;
        sounds += Played(bag);
        if (tick == 24 || tick == 25 || tick == 50 || tick == 75 || tick == 99 || tick == 100)
            drawn.push_back(DrawnEntries());
    }
    EXPECT_EQ(sounds, "zar_nyit");
    EXPECT_EQ(drawn, (std::vector<std::string>{"28 13 38 7", "28 13 38 40", "28 13 41 40", "28 42 41 40", "28 42 41 40",
                                               "43 42 41 40"}));
    EXPECT_EQ(Key("ProfBagOpened"), "0");
    EXPECT_NE(Game().FindInventoryItem("bagcetli"), nullptr);

    bag->OnTimer();
    // The note goes as the bag is kept open.
    EXPECT_EQ(Key("ProfBagOpened"), "1");
    EXPECT_TRUE(bag->GetScenario()->FindLabel("openedBag")->boolValue);
    EXPECT_EQ(Game().FindInventoryItem("bagcetli"), nullptr);
    bag->OnTimer();
    EXPECT_FALSE(Visible(bag, "SkipProfLock"));
    EXPECT_FALSE(Visible(bag, "SkipProfLockDisabled"));
    // Open, the bag is its scene: its layer and the item, no wheels.
    EXPECT_EQ(DrawnEntries(), "- - - -");
    EXPECT_EQ(Frame().At(100, 150), 0xFF603020u);
    EXPECT_TRUE(bag->GetScenario()->mItemHuntActive);
    EXPECT_FALSE(Game().IsMiniGameMode());
}

TEST_F(ProfBag, TheFindingComicsComesEachVisitUntilReadAndTheLastItemTheClosingComicsEachTick)
{
    SetOverlay(true);
    SetState("ProfBagFound", "0");
    // Left while the finding comics is open: it is still unread, and the
    // next visit shows it again.
    texts.leaveBoxesUnread = true;
    CProfBagWindow* bag = Open();
    ASSERT_NE(bag, nullptr);
    bag->OnTimer();
    EXPECT_EQ(Key("ProfBagFound"), "0");
    Leave();
    // Read this time: its close marks it.
    texts.leaveBoxesUnread = false;
    bag = Open();
    ASSERT_NE(bag, nullptr);
    bag->OnTimer();
    bag->OnTimer();
    EXPECT_EQ(texts.texts, (std::vector<std::string>{TextBoxDialog("B"), TextBoxDialog("B")}));
    EXPECT_EQ(Key("ProfBagFound"), "1");
    texts.texts.clear();

    // Open as a resumed game finds it, its scenario loaded afresh.
    SetState("ProfBagOpened", "1");
    bag->OnTimer();
    EXPECT_TRUE(texts.texts.empty());
    DrawWindows();
    bag->OnMouseUp(TPoint(30, 30));
    // The item is found once its flight has ended, and the overlay's flight
    // with it.
    SetFlight(true);
    for (int tick = 0; tick < 300; ++tick)
        bag->OnTimer();
    EXPECT_TRUE(texts.texts.empty());
    SetFlight(false);
    bag->OnTimer();
    bag->OnTimer();
    EXPECT_EQ(texts.texts, (std::vector<std::string>{TextBoxDialog("C"), TextBoxDialog("C")}));
    EXPECT_EQ(Key("ProfBagFinished"), "1");
}

TEST_F(ProfBag, OnlyAPickOfState5NamingMuseumScaleInQuotesTellsOfTheScale)
{
    const struct {
        int state;
        const char* action;
        const char* told;
    } cases[] = {
        {5, "showComix('museumScale')", "1"}, {5, "'museumScale'", "1"},
        {5, "showComix('MuseumScale')", "0"}, {5, "showComix(museumScale)", "0"},
        {3, "showComix('museumScale')", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action + std::string(" ") + std::to_string(c.state));
        SetState("MuseumScaleInfoPicked", "0");
        SetState("ProfBagOpened", "1");
        CProfBagWindow* bag = Open(44, "'scale', '', 20, 20, 'disc', 0, " + std::to_string(c.state) + ", 1, \"" +
                                           c.action + "\", '', '', '', ");
        ASSERT_NE(bag, nullptr);
        DrawWindows();
        bag->OnMouseUp(TPoint(5, 5));
        EXPECT_EQ(Key("MuseumScaleInfoPicked"), "0");
        bag->OnMouseUp(TPoint(30, 30));
        EXPECT_TRUE(bag->GetScenario()->mItems[0]->picked);
        EXPECT_EQ(Key("MuseumScaleInfoPicked"), c.told);
        CloseAll();
        Game().ResetScenarios();
    }
}

TEST_F(ProfBag, AClosedBagNeverPicksAndAnOpenPlaceShowsItsDialog)
{
    CProfBagWindow* bag = Open(44, std::string(kDisc) + "}, useable_place = { 0, 100, 50, 150, 'flap', 'open', "
                                                        "'scripts/flap.lua', '', 0 ");
    ASSERT_NE(bag, nullptr);
    // Drawn open once, so that the item has its place, then shut again.
    SetState("ProfBagOpened", "1");
    DrawWindows();
    SetState("ProfBagOpened", "0");
    bag->OnMouseUp(TPoint(30, 30));
    bag->OnMouseUp(TPoint(10, 120));
    EXPECT_FALSE(bag->GetScenario()->mItems[0]->picked);
    EXPECT_TRUE(texts.texts.empty());
    SetState("ProfBagOpened", "1");
    bag->OnMouseUp(TPoint(10, 120));
    EXPECT_EQ(texts.texts, (std::vector<std::string>{"DisplayDialog{'scripts/flap.lua'}"}));
    EXPECT_EQ(Played(bag), "useplace");
    bag->OnMouseUp(TPoint(30, 30));
    EXPECT_TRUE(bag->GetScenario()->mItems[0]->picked);
}

TEST_F(ProfBag, LeavingDeletesTheScenarioOnlyOnceTheBagIsFinished)
{
    ExpectScenarioGoesOnceFinished(
        20007, [&](const char* finished) { SetState("ProfBagFinished", finished); }, [&] { return Open() != nullptr; });
}

TEST_F(ProfBag, AShortListOfWheelPicturesDrawsWhatItHasAndTellsOnce)
{
    KeepWheels("8,8,8,8;");
    // Entries 0 to 32: digit 8 of wheels 1 to 3 is missing, wheel 0's is there.
    CProfBagWindow* bag = Open(33);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(DrawnEntries(), "32 - - -");
    DrawWindows();
    EXPECT_EQ(LogCount("no wheel picture at entry"), 1u);
}

TEST_F(ProfBag, TheSkipAndTheScenariosHookReachNoBagThatIsGone)
{
    CProfBagWindow* bag = Open();
    ASSERT_NE(bag, nullptr);
    CGameScenario* scenario = bag->GetScenario();
    ASSERT_NE(scenario->mSkipCallback, nullptr);
    CloseAll();
    ASSERT_EQ(Game().FindLoadedScenario(20007), scenario);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipProfLock()");
    bag = Open();
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(bag->Wheels().IsSolved());
    scenario->mSkipCallback(scenario->mSkipContext);
    EXPECT_TRUE(bag->Wheels().IsSolved());
}

}  // namespace
