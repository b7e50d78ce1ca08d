// The museum scale on the scene kit: objects laid from the bar and the items
// that are not for the scale, carried objects laid down, the solve with all
// seven down on a level beam and its comic once, the first visit's words
// and the way back to the library, the text saved every tick and read back,
// the opening placement, the skip button and the skip through the bar, the
// scene and the skip hook when the window goes, a short sprite list, and
// the tags that tell each object's weight.

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/anim/AnimationHost.h"
#include "core/runtime/Platform.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumScaleWindow.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

using EPan = ScaleModel::EPan;

// Every random draw is 0: the opening placement takes the bar's first item.
class TZeroDraws : public IAnimationHost {
public:
    TZeroDraws() { Install(this); }
    ~TZeroDraws() override { Install(nullptr); }
    void AdoptTask(TTask* task) override { TPlatform::GetInstance()->AdoptTask(task); }
    bool RemoveTask(TTask* task) override { return TPlatform::GetInstance()->GetTaskList().Remove(task); }
    uint32_t Rand() override { return 0; }
};

uint32_t EntryColour(int entry) { return 0xFF000000u | uint32_t(0x0A0A0A * (entry + 1)); }

// The scene's sprite list: top-left corner, size and value of each entry.
// The body, the ends' pieces, the front pieces and the beam lie inside the
// 256 x 192 frame; the pans and the objects where the scale stands them.
struct TEntry {
    const char* name;
    int x, y, w, h, value;
};
// Left pan 12 (weight, buddha, slim book), right pan 12 (the rest); the red
// books weigh nothing.
const TEntry kEntries[] = {
    {"body", 0, 0, 20, 20, 0},
    {"left", 30, 0, 20, 20, 0},
    {"leftpan", 250, 400, 100, 20, 0},
    {"right", 60, 0, 20, 20, 0},
    {"rightpan", 670, 400, 100, 20, 0},
    {"weight", 200, 200, 20, 20, 5},
    {"buddha", 225, 200, 20, 20, 4},
    {"yellowmug", 250, 200, 20, 20, 4},
    {"gross_blue_book", 275, 200, 20, 20, 4},
    {"slim_blue_book", 300, 200, 20, 20, 3},
    {"brown_book", 325, 200, 20, 20, 4},
    {"red_books", 350, 200, 20, 20, 0},
    {"leftfront", 90, 0, 20, 20, 0},
    {"rightfront", 120, 0, 20, 20, 0},
    {"beam", 150, 0, 40, 10, 0},
};
constexpr int kEntryCount = int(std::size(kEntries));

const TPoint kLeftPan(300, 380);
const TPoint kRightPan(720, 380);
const TPoint kAside(500, 100);

// Where an object of the entries stands once laid on a pan with the beam
// level: its centre, moved across to the right half for the right pan.
TVec2 Rest(int kind, EPan pan)
{
    const TEntry& entry = kEntries[5 + kind];
    const TVec2 centre(float(entry.x + entry.w / 2), float(entry.y + entry.h / 2));
    return pan == EPan::kRight ? centre + TVec2(420.0f, 5.0f) : centre;
}

const std::string kSkipButtons = "Window{ name = 'SkipBtn', x = 150, y = 140, w = 100, h = 40 },"
                                 "Window{ name = 'SkipBtnDisabled', x = 150, y = 140, w = 100, h = 40 },";

class MuseumScaleWindow : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        for (int entry = 0; entry < kEntryCount; ++entry)
            AddPicture("images/scale/e" + std::to_string(entry) + ".png", kEntries[entry].w, kEntries[entry].h,
                       EntryColour(entry));
        Run("function SwapToModal(s) gSwapped = s end");
        ResetKeys();
    }

    // A game whose first visit has had its words and whose scale is empty,
    // the library's things all found.
    void ResetKeys()
    {
        SetState("MuseumBibScaleFound", "1");
        SetState("MuseumFirstDialog", "1");
        SetState("MuseumScaleFinished", "0");
        SetState("MuseumScaleDoorOpened", "0");
        SetState("Muzeum_Scale_minigame_insert_items", "");
        SetState("Muzeum_Scale_minigame_save", "0");
    }

    // Between the cases of a table: no window, scene or bar item, and the
    // keys as a new game has them.
    void StartOver()
    {
        Leave();
        Game().ClearMiniInventory();
        ResetKeys();
    }

    // The scale with the first entries of its sprite list, its four dialogs
    // (bodies "I", "N", "M" and "C") and the children given.
    CMuseumScaleWindow* Open(int entries = kEntryCount, const std::string& children = "")
    {
        std::string sprites = "specialSprites = { ";
        for (int index = 0; index < entries; ++index) {
            const TEntry& e = kEntries[index];
            sprites += "'" + std::string(e.name) + "', 'images/scale/e" + std::to_string(index) + "', " +
                       std::to_string(e.x) + ", " + std::to_string(e.y) + ", 0, " + std::to_string(e.value) + ", ";
        }
        return OpenScene<CMuseumScaleWindow>(
            "MuseumScaleWindow", "scenarioID = 20006, scenario_variables = { " +
                                     TextBoxVariable("MuseumScaleStartingDlgThereAreItems", "I") +
                                     TextBoxVariable("MuseumScaleStartingDlgThereAreNotItems", "N") +
                                     TextBoxVariable("MuseumScaleSomeItemsMissingYetDlg", "M") +
                                     TextBoxVariable("comicswindow", "C") + "}, " + sprites + "}, " + children);
    }

    // The bar's items of the names, after those it has.
    void Give(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            auto item = std::make_unique<CGameItem>();
            item->name = name.c_str();
            item->miniSlot = 20006;
            Game().AppendMiniInventoryItem(std::move(item));
        }
    }

    bool InBar(const char* name) { return Game().FindMiniInventoryItem(name) != nullptr; }

    void Select(const char* name)
    {
        for (size_t index = 0; index < Game().GetMiniInventoryCount(); ++index)
            if (Game().GetMiniInventoryItem(index)->name == name)
                Game().SetSelectedMiniInventoryIndex(int32_t(index));
    }

    // The bar's item in hand, released over the point.
    void Lay(CMuseumScaleWindow* scale, int kind, TPoint point)
    {
        Select(ScaleModel::ItemName(kind));
        scale->OnMouseUp(point);
    }

    // A release over the object where it is drawn.
    static void ClickObject(CMuseumScaleWindow* scale, int kind)
    {
        const TVec2 at = scale->Scale().OnScreen(*scale->Scale().Placed(kind));
        scale->OnMouseUp(TPoint(int32_t(at.x), int32_t(at.y)));
    }

    static TSprite& EntrySprite(CMuseumScaleWindow* scale, size_t index)
    {
        return *scale->GetScenario()->mSpecialSprites[index]->sprite;
    }

    static TVec2 Position(const TSprite& sprite)
    {
        return TVec2(sprite.spec.transform.m[2][0], sprite.spec.transform.m[2][1]);
    }

    static void ExpectAt(TVec2 actual, TVec2 expected)
    {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
    }

    TZeroDraws draws;
};

TEST_F(MuseumScaleWindow, ABarItemGoesOntoThePanUnderItOrStaysInHandOrFliesBack)
{
    const struct {
        const char* name;
        const char* item;
        TPoint point;
        EPan laidOn;
        bool inBar;
        bool inHand;
    } cases[] = {
        {"on the left pan", "weight", kLeftPan, EPan::kLeft, false, false},
        {"on the right pan", "weight", kRightPan, EPan::kRight, false, false},
        {"not for the scale", "coin", kLeftPan, EPan::kNone, true, true},
        {"beside the pans", "weight", kAside, EPan::kNone, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The opening placement draws the coin: nothing is laid by itself.
        Give({"coin", "weight"});
        CMuseumScaleWindow* scale = Open();
        ASSERT_NE(scale, nullptr);
        ASSERT_EQ(scale->Scale().PlacedCount(), 0);
        Select(c.item);
        Game().SetSelectedInventoryIndex(0);
        // The item in hand shows the scene's picture of its name.
        scale->OnTimer();
        const CGameItem* held = Game().GetSelectedMiniInventoryItem();
        EXPECT_EQ(held->heldSprite ? held->heldSprite->GetTexture() : nullptr,
                  c.item == std::string("weight") ? EntrySprite(scale, 5).GetTexture() : nullptr);

        scale->OnMouseUp(c.point);
        EXPECT_EQ(InBar(c.item), c.inBar);
        EXPECT_EQ(Game().GetSelectedMiniInventoryItem() != nullptr, c.inHand);
        EXPECT_EQ(scale->IsSkipArmed(), c.laidOn != EPan::kNone);
        const ScaleModel::TPlaced* placed = scale->Scale().Placed(0);
        ASSERT_EQ(placed != nullptr, c.laidOn != EPan::kNone);
        if (placed) {
            EXPECT_EQ(placed->side, c.laidOn);
            EXPECT_EQ(placed->weight, 5);
            ExpectAt(placed->rest, Rest(0, c.laidOn));
            ExpectAt(Position(EntrySprite(scale, 5)), Rest(0, c.laidOn));
            EXPECT_EQ(Game().GetSelectedInventoryIndex(), -1);
        }
        StartOver();
    }
}

TEST_F(MuseumScaleWindow, ACarriedObjectIsLaidBackOnItsPanOrMovedAcrossToTheOther)
{
    const struct {
        const char* name;
        TPoint drop;
        EPan side;
    } cases[] = {
        {"beside the pans", kAside, EPan::kLeft},
        {"on the other pan", kRightPan, EPan::kRight},
        {"on its own pan", kLeftPan, EPan::kLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Give({"coin", "weight", "buddha"});
        CMuseumScaleWindow* scale = Open();
        ASSERT_NE(scale, nullptr);
        Lay(scale, 0, kLeftPan);
        ClickObject(scale, 0);
        ASSERT_EQ(scale->Scale().CarriedKind(), 0);
        EXPECT_TRUE(scale->Scale().Placed(0)->lifted);
        EXPECT_EQ(scale->Scale().Weight(EPan::kLeft), 0);

        // The bar's item taken up meanwhile is let go, not laid with it.
        Select("buddha");
        scale->OnMouseUp(c.drop);
        EXPECT_EQ(scale->Scale().CarriedKind(), -1);
        EXPECT_EQ(Game().GetSelectedMiniInventoryItem(), nullptr);
        EXPECT_TRUE(InBar("buddha"));
        EXPECT_EQ(scale->Scale().Placed(1), nullptr);
        const ScaleModel::TPlaced* placed = scale->Scale().Placed(0);
        EXPECT_FALSE(placed->lifted);
        EXPECT_EQ(placed->side, c.side);
        ExpectAt(placed->rest, Rest(0, c.side));
        ExpectAt(Position(EntrySprite(scale, 5)), Rest(0, c.side));
        StartOver();
    }
}

TEST_F(MuseumScaleWindow, SolvedOnlyWithAllSevenDownOnALevelBeamAndTheComicShowsOnce)
{
    Give({"coin", "weight", "buddha", "yellowmug", "gross_blue_book", "slim_blue_book", "brown_book", "red_books"});
    CMuseumScaleWindow* scale = Open();
    ASSERT_NE(scale, nullptr);
    for (int kind = 0; kind < 6; ++kind)
        Lay(scale, kind, ScaleModel::TableSide(kind) == EPan::kLeft ? kLeftPan : kRightPan);
    // Twelve against twelve, but one object short.
    Ticks(scale, 20);
    EXPECT_EQ(scale->Scale().Angle(), 0.0f);
    EXPECT_EQ(Key("MuseumScaleFinished"), "0");

    // The seventh weighs nothing, yet carried it is not down.
    Lay(scale, 6, kRightPan);
    ClickObject(scale, 6);
    ASSERT_EQ(scale->Scale().CarriedKind(), 6);
    Ticks(scale, 5);
    EXPECT_EQ(Key("MuseumScaleFinished"), "0");
    EXPECT_EQ(TakeBodies(), "-");

    scale->OnMouseUp(kAside);
    scale->OnTimer();
    EXPECT_EQ(Key("MuseumScaleFinished"), "1");
    EXPECT_EQ(Key("MuseumScaleDoorOpened"), "1");
    EXPECT_EQ(TakeBodies(), "C");
    Ticks(scale, 3);
    EXPECT_EQ(TakeBodies(), "-");
}

TEST_F(MuseumScaleWindow, TheWordsOfEachVisitAndTheWayBackToTheLibraryWhenTheBarHasNoObject)
{
    // Two ticks: each tick's body, "S" for the swap to the library.
    const struct {
        const char* name;
        const char* firstDialog;
        std::vector<std::string> bar;
        const char* saved;
        const char* finished;
        const char* ticks;
    } cases[] = {
        {"first visit without objects", "0", {}, "", "0", "NS"},
        {"first visit with objects", "0", {"coin", "buddha"}, "", "0", "I-"},
        {"later, nothing anywhere", "1", {}, "", "0", "MS"},
        {"later, one on the scale", "1", {}, "5|0|0|210.00|210.00|5|0|210.00|210.00;", "0", "--"},
        // Left while the comic showed: it comes again, its close the way back.
        {"later, finished", "1", {}, "", "1", "C-"},
        {"later, objects to bring", "1", {"coin", "buddha"}, "", "0", "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("MuseumFirstDialog", c.firstDialog);
        SetState("MuseumScaleFinished", c.finished);
        SetState("MuseumScaleDoorOpened", c.finished);
        SetState("Muzeum_Scale_minigame_insert_items", c.saved);
        SetState("Muzeum_Scale_minigame_save", *c.saved ? "1" : "0");
        Give(c.bar);
        CMuseumScaleWindow* scale = Open();
        ASSERT_NE(scale, nullptr);
        std::string ticks;
        for (int tick = 0; tick < 2; ++tick) {
            Run("gSwapped = nil");
            scale->OnTimer();
            const std::string swapped = Global("gSwapped");
            ticks += swapped == "nil" ? TakeBodies() : swapped == "scripts/museumbibiliothec.lua" ? "S" : swapped;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(Key("MuseumFirstDialog"), "1");
        StartOver();
    }
}

TEST_F(MuseumScaleWindow, TheScaleIsSavedEveryTickAndARevisitFindsItAsLeftACarriedObjectLaidBack)
{
    Give({"coin", "weight", "buddha"});
    CMuseumScaleWindow* scale = Open();
    ASSERT_NE(scale, nullptr);
    Lay(scale, 0, kLeftPan);
    Lay(scale, 1, kRightPan);
    scale->OnTimer();
    EXPECT_EQ(Key("Muzeum_Scale_minigame_insert_items"),
              "5|0|0|210.00|210.00|5|0|210.00|210.00;4|1|1|655.00|215.00|6|0|655.00|215.00;");
    EXPECT_EQ(Key("Muzeum_Scale_minigame_save"), "1");
    ClickObject(scale, 1);
    scale->OnTimer();
    const std::string saved = Key("Muzeum_Scale_minigame_insert_items");
    EXPECT_EQ(saved, "5|0|0|210.00|210.00|5|0|210.00|210.00;4|1|1|655.00|215.00|6|1|655.00|215.00;");

    // A scene loaded anew, the opening placement left out: the saved scale.
    Leave();
    Give({"yellowmug"});
    scale = Open();
    ASSERT_NE(scale, nullptr);
    EXPECT_TRUE(InBar("yellowmug"));
    EXPECT_EQ(scale->Scale().PlacedCount(), 2);
    ExpectAt(Position(EntrySprite(scale, 6)), Rest(1, EPan::kRight));
    // Carried as the game was left, the buddha is back on its pan.
    const ScaleModel::TPlaced* buddha = scale->Scale().Placed(1);
    EXPECT_FALSE(buddha->lifted);
    EXPECT_EQ(scale->Scale().CarriedKind(), -1);
    EXPECT_EQ(scale->Scale().Weight(EPan::kRight), 4);
    EXPECT_EQ(scale->Scale().Weight(EPan::kLeft), 5);
    EXPECT_EQ(LogCount("saved objects dropped"), 0u);

    // A second record of the weight is dropped, and told once.
    Leave();
    SetState("Muzeum_Scale_minigame_insert_items", (saved + "9|0|0|1.00|1.00|5|0|1.00|1.00;").c_str());
    scale = Open();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->Scale().PlacedCount(), 2);
    EXPECT_EQ(scale->Scale().Placed(0)->weight, 5);
    EXPECT_EQ(LogCount("saved objects dropped"), 1u);
}

TEST_F(MuseumScaleWindow, TheFirstVisitLaysTheObjectDrawnFromTheBarByItself)
{
    const struct {
        const char* name;
        std::vector<std::string> bar;
        const char* save;
        int laid;
    } cases[] = {
        {"the first item one of the seven", {"buddha", "coin"}, "0", 1},
        {"an empty bar", {}, "0", -1},
        {"a saved scale", {"buddha"}, "1", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("Muzeum_Scale_minigame_save", c.save);
        Give(c.bar);
        CMuseumScaleWindow* scale = Open();
        ASSERT_NE(scale, nullptr);
        EXPECT_EQ(scale->Scale().PlacedCount(), c.laid < 0 ? 0 : 1);
        EXPECT_EQ(InBar("buddha"), c.laid < 0 && !c.bar.empty());
        if (c.laid >= 0) {
            EXPECT_EQ(scale->Scale().Placed(c.laid)->side, EPan::kLeft);
            ExpectAt(Position(EntrySprite(scale, size_t(5 + c.laid))), Rest(c.laid, EPan::kLeft));
        }
        // Only the player's own laying brings the skip on.
        EXPECT_FALSE(scale->IsSkipArmed());
        StartOver();
    }
}

TEST_F(MuseumScaleWindow, TheSkipButtonShows192TicksAfterTheFirstObjectLaidFromTheBar)
{
    // The buttons are the bar's while there is one, else the scale's own.
    for (const bool bar : {true, false}) {
        SCOPED_TRACE(bar ? "the bar's" : "the scale's");
        SetOverlay(true);
        if (bar)
            Run("MiniGameMenu{ name = 'MiniGameMenu', " + kSkipButtons + " }()");
        Give({"coin", "weight"});
        CMuseumScaleWindow* scale = Open(kEntryCount, bar ? "" : kSkipButtons);
        ASSERT_NE(scale, nullptr);
        Ticks(scale, 300);
        EXPECT_FALSE(Shown("SkipBtn"));
        EXPECT_TRUE(Shown("SkipBtnDisabled"));

        Lay(scale, 0, kLeftPan);
        Ticks(scale, 191);
        EXPECT_FALSE(Shown("SkipBtn"));
        EXPECT_TRUE(Overlay()->calls.empty());
        Ticks(scale, 1);
        EXPECT_TRUE(Shown("SkipBtn"));
        EXPECT_FALSE(Shown("SkipBtnDisabled"));
        Ticks(scale, 10);
        EXPECT_EQ(Overlay()->calls, (std::vector<std::string>{"flash 215,157"}));
        StartOver();
        SetOverlay(false);
    }
}

// The skip is the player's sure way on: it lays every object on its table
// side, from the bar or, lost to a damaged saved game, from the scene, and
// finishes the scale whatever the weights. Each keeps its own weight while
// the table's split balances them, so the tags keep telling the truth;
// weights saved by an older scene that it does not balance come off. A
// scale that opens with objects laid before offers its skip at once.
TEST_F(MuseumScaleWindow, TheBarsSkipLaysEveryObjectOnItsTableSideAndAlwaysFinishes)
{
    const struct {
        const char* name;
        std::vector<std::string> bar;
        // The weight's record saved on an earlier visit, if any.
        const char* saved;
        int64_t sides;
    } cases[] = {
        {"the rest in the bar",
         {"coin", "buddha", "gross_blue_book", "slim_blue_book", "brown_book", "red_books"},
         "",
         12},
        {"the red books lost", {"coin", "buddha", "gross_blue_book", "slim_blue_book", "brown_book"}, "", 12},
        {"the weight saved heavier",
         {"coin", "buddha", "gross_blue_book", "slim_blue_book", "brown_book", "red_books"},
         "9|0|0|210.00|210.00|5|0|210.00|210.00;",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run("MiniGameMenu{ name = 'MiniGameMenu' }()");
        const bool saved = *c.saved != '\0';
        if (saved) {
            SetState("Muzeum_Scale_minigame_insert_items", c.saved);
            SetState("Muzeum_Scale_minigame_save", "1");
        } else {
            Give({"weight"});
        }
        Give({"yellowmug"});
        Give(c.bar);
        CMuseumScaleWindow* scale = Open();
        ASSERT_NE(scale, nullptr);
        EXPECT_EQ(scale->IsSkipArmed(), saved);
        // The opening laid the weight on its pan, or the saved game did; the
        // mug goes on the wrong one, and the weight is carried.
        ASSERT_NE(scale->Scale().Placed(0), nullptr);
        Lay(scale, 2, kLeftPan);
        ClickObject(scale, 0);
        Ticks(scale, 3);

        Run("SkipMiniGame()");
        EXPECT_EQ(scale->Scale().CarriedKind(), -1);
        EXPECT_FALSE(scale->Scale().Placed(0)->lifted);
        EXPECT_EQ(scale->Scale().Placed(2)->side, EPan::kRight);
        EXPECT_EQ(scale->Scale().PlacedCount(), ScaleModel::kKinds);
        EXPECT_FALSE(InBar("buddha"));
        EXPECT_EQ(scale->Scale().Weight(EPan::kLeft), c.sides);
        EXPECT_EQ(scale->Scale().Weight(EPan::kRight), c.sides);
        Ticks(scale, 10);
        EXPECT_EQ(Key("MuseumScaleFinished"), "1");
        EXPECT_EQ(TakeBodies(), "C");
        StartOver();
    }
}

// The scale opened from the library with things still to find there: the
// skip would lay what the player never found. It is offered once each
// object is at hand, in the bar or on the scale, or the library's search is
// done.
TEST_F(MuseumScaleWindow, TheSkipIsOfferedOnlyOnceNoObjectIsLeftToFindInTheLibrary)
{
    const std::vector<std::string> allButTheWeight = {"buddha",         "yellowmug",  "gross_blue_book",
                                                      "slim_blue_book", "brown_book", "red_books"};
    const struct {
        const char* name;
        const char* searchDone;
        bool allAtHand;
        bool offered;
    } cases[] = {
        {"two found, the search not done", "0", false, false},
        {"all found, the search not done", "0", true, true},
        {"two found, the search done", "1", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetState("MuseumBibScaleFound", c.searchDone);
        Run("MiniGameMenu{ name = 'MiniGameMenu', " + kSkipButtons + " }()");
        // The opening placement draws the coin: nothing is laid by itself.
        Give({"coin", "weight"});
        Give(c.allAtHand ? allButTheWeight : std::vector<std::string>{"buddha"});
        CMuseumScaleWindow* scale = Open();
        ASSERT_NE(scale, nullptr);
        Lay(scale, 0, kLeftPan);
        EXPECT_EQ(scale->IsSkipArmed(), c.offered);
        Ticks(scale, 200);
        EXPECT_EQ(Shown("SkipBtn"), c.offered);
        Run("SkipMiniGame()");
        EXPECT_EQ(scale->Scale().PlacedCount(), c.offered ? ScaleModel::kKinds : 1);
        StartOver();
    }
}

TEST_F(MuseumScaleWindow, LeavingKeepsAnUnfinishedScaleAndTheSkipNoLongerReachesIt)
{
    ExpectScenarioGoesOnceFinished(
        20006, [&](const char* finished) { SetState("MuseumScaleFinished", finished); },
        [&] { return Open() != nullptr; });

    // The bar outlives the scale: its skip asks the scene, whose hook went
    // with the window, until a new scale takes it.
    SetState("MuseumScaleFinished", "0");
    Run("MiniGameMenu{ name = 'MiniGameMenu' }()");
    CMuseumScaleWindow* scale = Open();
    ASSERT_NE(scale, nullptr);
    CGameScenario* scenario = scale->GetScenario();
    Manager().GetRootWindow()->RemoveChild(scale);
    delete scale;
    ASSERT_EQ(Game().FindLoadedScenario(20006), scenario);
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Give({"coin", "weight"});
    Run("SkipMiniGame()");
    EXPECT_TRUE(InBar("weight"));
    scale = Open();
    ASSERT_NE(scale, nullptr);
    Run("SkipMiniGame()");
    EXPECT_FALSE(InBar("weight"));
    EXPECT_NE(scale->Scale().Placed(0), nullptr);
}

TEST_F(MuseumScaleWindow, EachObjectsTagShowsTheWeightTheScaleWeighsItAsAndGoesWithIt)
{
    constexpr uint32_t kTagColour = 0xFFF0E0C0u;
    AddPicture("images/sprites/museumscale/weight_tag.png", 38, 26, kTagColour);
    Give({"coin", "weight", "buddha", "yellowmug", "slim_blue_book", "brown_book"});
    CMuseumScaleWindow* scale = Open();
    ASSERT_NE(scale, nullptr);
    Lay(scale, 0, kLeftPan);
    Lay(scale, 1, kLeftPan);
    Lay(scale, 2, kRightPan);
    Lay(scale, 4, kRightPan);
    Lay(scale, 5, kRightPan);
    ClickObject(scale, 5);
    ASSERT_EQ(scale->Scale().CarriedKind(), 5);
    scale->OnMouseMove(TPoint(100, 120));
    Ticks(scale, 2);

    // Each tag the weight its object was laid with; a pan's tags, less the
    // carried object's, add up to what the beam weighs on that pan.
    int64_t left = 0, right = 0;
    std::vector<int32_t> kinds;
    for (const CMuseumScaleWindow::TWeightTag& tag : scale->WeightTags()) {
        SCOPED_TRACE(tag.kind);
        kinds.push_back(tag.kind);
        EXPECT_EQ(tag.weight, kEntries[5 + tag.kind].value);
        if (tag.kind != 5)
            (scale->Scale().Placed(tag.kind)->side == EPan::kLeft ? left : right) += tag.weight;
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 1, 2, 4, 5}));
    EXPECT_EQ(left, scale->Scale().Weight(EPan::kLeft));
    EXPECT_EQ(right, scale->Scale().Weight(EPan::kRight));

    // The carried object's tag hangs at the pointer, over the lower part of
    // the object.
    const CMuseumScaleWindow::TWeightTag carried = scale->WeightTags().back();
    ExpectAt(carried.centre, TVec2(100.0f, 124.0f));
    DrawWindows();
    EXPECT_EQ(Frame().At(100 - 15, 124 - 9), kTagColour);

    // The skip keeps each object's weight, and the tags say so.
    Game().ClearMiniInventory();
    scale->OnMouseUp(kRightPan);
    scale->SkipGame();
    for (const CMuseumScaleWindow::TWeightTag& tag : scale->WeightTags())
        EXPECT_EQ(tag.weight, kEntries[5 + tag.kind].value) << tag.kind;
}

TEST_F(MuseumScaleWindow, AShortSpriteListDrawsWhatItHasMovedWithTheBeamAndTellsOnce)
{
    Give({"coin", "weight"});
    // Without the front pieces and the beam.
    CMuseumScaleWindow* scale = Open(12);
    ASSERT_NE(scale, nullptr);
    Lay(scale, 0, kLeftPan);
    // Five on the left, three degrees: the beam is drawn about 14 degrees
    // down to the left, its end 46 px lower and 6 px in, the right end as
    // much higher, off the frame.
    Ticks(scale, 3);
    ASSERT_EQ(scale->Scale().Angle(), -3.0f);
    DrawWindows();
    DrawWindows();
    EXPECT_EQ(LogCount("no picture at sprite entry"), 1u);
    EXPECT_EQ(Frame().At(10, 10), EntryColour(0));
    EXPECT_EQ(Frame().At(46, 60), EntryColour(1));
    EXPECT_NE(Frame().At(46, 40), EntryColour(1));
    EXPECT_NE(Frame().At(70, 5), EntryColour(3));
    // The drawing leaves every sprite at its own place.
    ExpectAt(Position(EntrySprite(scale, 1)), TVec2(40.0f, 10.0f));
    ExpectAt(Position(EntrySprite(scale, 5)), Rest(0, EPan::kLeft));
}

}  // namespace
