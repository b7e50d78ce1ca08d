// The air and earth temples' small altars on the scene kit: pieces carried
// at the last mouse point into the slots that take them (a piece with two
// slots, the earth altar's slots hit only where their picture is opaque),
// the pieces drawn over the layers; the swap back to the altar on the tick
// after the frame with none left, only while the finished key is "0", the
// window gone at once; the skip around the carried piece, by the script and
// the scene's hook; the lists saved and read back; the skip retired with
// its window; and each altar's own values.

#include <string>

#include "core/sound/Sound.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/TempleOltarMini.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

using ERole = CarryPlaceModel::ERole;

// The scene's table and the sound files are both made from these names. In the tests below
// "OnSelect" answers a pick-up, "OnPlace2" a piece that is set and "OnPlace1" one that goes back
// home.
const char* const kSounds[] = {"bgeff", "OnSelect", "OnPlace1", "OnPlace2"};
// In the order of kTempleOltarMinis: the class check compares an index here with the row's index,
// so a new order there needs the same one here.
TWindow* (*const kCreators[])() = {&CAirTempleOltarMini::Create, &CEarthTempleOltarMini::Create};

// Opaque and all different, so that a single pixel of the frame tells which picture lies on top
// there.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kSlotColour = 0xFF4080C0u;
constexpr uint32_t kPieceColour = 0xFFC08040u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// 20 x 20 pictures from their top-left corners: the slots at (100, 20) and
// (140, 20), each with a transparent hole in its middle 10 x 10; the pieces
// at (10, 100) and (40, 100). "pieceA" fits "slotA", "pieceB" either slot.
const TPoint kSlotAHole(110, 30);
// Pixel (2, 2) of the slot's picture, outside the hole, which takes 5 to 14 both ways; kSlotAHole
// is pixel (10, 10), inside it.
const TPoint kSlotAEdge(102, 22);
const TPoint kSlotBEdge(142, 22);
const TPoint kPieceA(20, 110);
const TPoint kPieceB(50, 110);
// Right of "slotB", which ends at x = 160, and above "fg", which starts at y = 140: the background
// alone lies here, so a carried piece shows clearly.
const TPoint kNowhere(200, 60);
// "fg" at (200, 140) and "fg2" at (40, 100), under "pieceB".
const TPoint kForeground(210, 150);

class TempleOltarMini : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/mini/bg.png", 256, 192, kBlack);
        AddPicture("images/mini/fg.png", 20, 20, kGreen);
        AddPicture("images/mini/fg2.png", 20, 20, kWhite);
        AddPicture("images/mini/piece.png", 20, 20, kPieceColour);
        AddPicture("images/mini/slot.png", 20, 20,
                   [](int x, int y) { return x >= 5 && x < 15 && y >= 5 && y < 15 ? 0u : kSlotColour; });
        AddSounds(kSounds, 0.5);
        // Both altars' keys are reset, not just those of the one opened, because a test also
        // checks that the other altar's keys stay "0".
        for (const TTempleOltarMiniRow& row : kTempleOltarMinis)
            ResetKeys(row);
    }

    // Puts an altar back to never played. The finished key has to be "0" and not empty, since an
    // empty key keeps the altar from swapping back; a saved key of "0" makes the next opening
    // ignore the two lists.
    void ResetKeys(const TTempleOltarMiniRow& row)
    {
        SetState(row.finishedKey, "0");
        SetState(row.saveKeys.saved, "0");
        SetState(row.saveKeys.places, "");
        SetState(row.saveKeys.pieces, "");
    }

    // The scene's table, the same for both altars but for the screen's number. "selecting_item" is
    // a flat list of piece and slot pairs, so it makes three records: "pieceA" with "slotA", then
    // "pieceB" with "slotA" and with "slotB". The saved list of pieces follows these records and
    // not the pieces.
    static std::string Table(const TTempleOltarMiniRow& row)
    {
        return "scenarioID = " + std::to_string(row.screenId) +
               ", bgimage = 'images/mini/bg', BGw = 256, BGh = 192, fg = 'images/mini/fg', fgW = 20, fgH = 20, "
               "fgx = 200, fgy = 140, fg2 = 'images/mini/fg2', fg2W = 20, fg2H = 20, fg2x = 40, fg2y = 100, "
               "inserting_item = { 'slotA', 'slotB' }, "
               "selecting_item = { 'pieceA', 'slotA', 'pieceB', 'slotA', 'pieceB', 'slotB' }, "
               "specialSprites = { 'slotA', 'images/mini/slot', 100, 20, 0, 0, 'slotB', 'images/mini/slot', 140, 20, "
               "0, 0, 'pieceA', 'images/mini/piece', 10, 100, 0, 0, 'pieceB', 'images/mini/piece', 40, 100, 0, 0 }, " +
               SoundList(kSounds);
    }

    CTempleOltarMini* Open(const TTempleOltarMiniRow& row = kTempleOltarMinis[0])
    {
        CTempleOltarMini* altar = OpenScene<CTempleOltarMini>(FindScreenRow(row.screenId)->windowType, Table(row));
        // Silenced after opening, so that Played names just the sounds that the test's own clicks
        // start.
        if (altar)
            altar->GetScenario()->StopAllSounds();
        return altar;
    }

    // Where the sprite stands now. The name must be one from the table, as the found sprite is
    // used without a check.
    static TVec2 Position(CTempleOltarMini* altar, const char* name)
    {
        return altar->GetScenario()->FindSprite(name, false)->sprite->spec.GetPosition();
    }
};

// Runs its tests once for each altar, the parameter being the altar's index in kTempleOltarMinis.
// The tests on the plain fixture open the first row, the air altar.
class EachTempleOltarMini : public TempleOltarMini, public testing::WithParamInterface<size_t> {
protected:
    const TTempleOltarMiniRow& Row() const { return kTempleOltarMinis[GetParam()]; }
    // Relies on the enumerator's value being the row's index.
    bool IsEarth() const { return GetParam() == size_t(ETempleOltarMini::Earth); }
};

}  // namespace

TEST_P(EachTempleOltarMini, APieceIsSetOnlyInASlotThatTakesIt)
{
    struct Case {
        const char* what;
        TPoint piece;
        TPoint drop;
        // The slot filled when the piece is set, on the air and the earth
        // altar; null when it goes back home.
        const char* airSlot;
        const char* earthSlot;
    };
    // The altars differ in one case, the drop over the hole at (110, 30): the air altar takes the
    // piece anywhere on the slot's rectangle, while the earth altar wants an opaque pixel and
    // sends it home.
    const Case cases[] = {
        {"dropped nowhere", kPieceA, kNowhere, nullptr, nullptr},
        {"into another piece's slot", kPieceA, kSlotBEdge, nullptr, nullptr},
        {"on its slot's opaque edge", kPieceA, kSlotAEdge, "slotA", "slotA"},
        {"over its slot's hole", kPieceA, kSlotAHole, "slotA", nullptr},
        {"a piece of two slots into its first", kPieceB, kSlotAEdge, "slotA", "slotA"},
        {"a piece of two slots into its second", kPieceB, kSlotBEdge, "slotB", "slotB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTempleOltarMini* altar = Open(Row());
        ASSERT_NE(altar, nullptr);
        // The two pieces lie at the same height, so x alone tells them apart.
        const char* piece = c.piece.x == kPieceA.x ? "pieceA" : "pieceB";
        const TVec2 home = Position(altar, piece);
        ClickAt(c.piece);
        EXPECT_EQ(Played(altar), "OnSelect");
        EXPECT_FALSE(altar->IsSkipArmed());

        ClickAt(c.drop);
        const char* slot = IsEarth() ? c.earthSlot : c.airSlot;
        EXPECT_EQ(Played(altar), slot ? "OnPlace2" : "OnPlace1");
        // Any first drop arms the skip, a missed one too; picking a piece up does not.
        EXPECT_TRUE(altar->IsSkipArmed());
        EXPECT_FALSE(altar->Model().Carried());
        // Holds for a set piece as well: its sprite goes back home and is no longer drawn there,
        // and the slot's own picture shows in its stead.
        EXPECT_EQ(Position(altar, piece).x, home.x);
        EXPECT_EQ(Position(altar, piece).y, home.y);
        EXPECT_EQ(altar->Model().RoleOf(piece), slot ? ERole::Set : ERole::Loose);
        for (const char* each : {"slotA", "slotB"})
            EXPECT_EQ(altar->Model().RoleOf(each),
                      slot && std::string(slot) == each ? ERole::Scenery : ERole::HiddenPlace)
                << each;
        Leave();
        // Leaving has just saved this case's pieces; without the reset the next case would open
        // with them already set.
        ResetKeys(Row());
    }
}

TEST_P(EachTempleOltarMini, ThePiecesAreDrawnOverTheLayersAndOnlyAFilledSlotShows)
{
    CTempleOltarMini* altar = Open(Row());
    ASSERT_NE(altar, nullptr);
    Move(kNowhere.x, kNowhere.y);
    DrawWindows();
    // The earth altar alone has "fg"; "pieceB" lies over "fg2".
    EXPECT_EQ(Frame().At(kForeground.x, kForeground.y), IsEarth() ? kGreen : kBlack);
    // "fg2" covers this point too, so white here would mean that the layer was drawn over the
    // piece.
    EXPECT_EQ(Frame().At(kPieceB.x, kPieceB.y), kPieceColour);
    // Looked at on the opaque edge, because the hole would be black whether the slot showed or
    // not.
    EXPECT_EQ(Frame().At(kSlotAEdge.x, kSlotAEdge.y), kBlack);

    ClickAt(kPieceA);
    Move(kNowhere.x, kNowhere.y);
    DrawWindows();
    // The carried piece is drawn at the pointer, and its home is left empty.
    EXPECT_EQ(Frame().At(kNowhere.x, kNowhere.y), kPieceColour);
    EXPECT_EQ(Frame().At(kPieceA.x, kPieceA.y), kBlack);

    ClickAt(kSlotAEdge);
    Move(kNowhere.x, kNowhere.y);
    DrawWindows();
    EXPECT_EQ(Frame().At(kSlotAEdge.x, kSlotAEdge.y), kSlotColour);
    EXPECT_EQ(Frame().At(kPieceA.x, kPieceA.y), kBlack);
    EXPECT_EQ(Frame().At(kNowhere.x, kNowhere.y), kBlack);
    // "pieceB" is still loose, so one filled slot does not solve the altar.
    EXPECT_FALSE(altar->IsSolved());
}

TEST_P(EachTempleOltarMini, SolvedTheAltarSwapsBackAtOnceSavingOnItsWay)
{
    // Stands in for the script loader, so that the swap names the temple's script without running
    // it.
    Run("function ReadFile(f) gRead = f end");
    // With forwarding on, the swap's text is carried out and not just recorded, which the checks
    // of gRead and of the vanished window need. In the tests without it the altar stays up after
    // asking for its swap.
    texts.forward = true;
    CTempleOltarMini* altar = Open(Row());
    ASSERT_NE(altar, nullptr);
    EXPECT_STREQ(altar->GetClassName(), Row().className);
    for (size_t i = 0; i < kTempleOltarMinis.size(); ++i)
        EXPECT_EQ(altar->IsKindOf(ClassIdOf(kCreators[i])), i == GetParam());
    EXPECT_EQ(Game().GetActualScreen(), Row().screenId);

    ClickAt(kPieceA);
    ClickAt(kSlotAEdge);
    ClickAt(kPieceB);
    ClickAt(kSlotBEdge);
    // Solved is what a frame finds.
    altar->OnTimer();
    // All pieces are set, but no frame has been drawn since, so this tick must not swap yet.
    EXPECT_EQ(texts.Take(), "");
    DrawWindows();
    EXPECT_TRUE(altar->IsSolved());
    // Time passes through the window manager here, and the altar's own tick makes the swap. The
    // altar's pointer must not be used from here on, as its window goes with the swap.
    Idle(16);

    EXPECT_EQ(texts.Take(), IsEarth() ? "SwapToModal('scripts/earth_temple.lua')" : "SwapToModal('scripts/air_temple.lua')");
    EXPECT_EQ(Global("gRead"), IsEarth() ? "scripts/earth_temple.lua" : "scripts/air_temple.lua");
    EXPECT_EQ(FindWindow("scene"), nullptr);
    // The window is deleted between events.
    Idle(16);
    EXPECT_EQ(Game().FindLoadedScenario(Row().screenId), nullptr);
    // The second piece was set by its first record, whichever slot took it.
    EXPECT_EQ(Key(Row().saveKeys.places), "1|0;1|0;");
    // Three records for two pieces: "pieceA" with "slotA" is set, "pieceB" is marked at its record
    // with "slotA" although it went into "slotB", and its record with "slotB" stays "0|0".
    EXPECT_EQ(Key(Row().saveKeys.pieces), "1|1;1|1;0|0;");
    for (const TTempleOltarMiniRow& other : kTempleOltarMinis) {
        EXPECT_EQ(Key(other.finishedKey), &other == &Row() ? "1" : "0") << other.finishedKey;
        EXPECT_EQ(Key(other.saveKeys.saved), &other == &Row() ? "1" : "0") << other.saveKeys.saved;
    }
}

// The values are row indices written out by hand: a further altar in the table is not tested until
// its index is added here.
INSTANTIATE_TEST_SUITE_P(Altars, EachTempleOltarMini, testing::Values(size_t(0), size_t(1)),
                         [](const testing::TestParamInfo<size_t>& info) {
                             // Drops the first letter of the class name to make the test's name.
                             return std::string(kTempleOltarMinis[info.param].className + 1);
                         });

TEST_F(TempleOltarMini, OnlyAnUnfinishedAltarSwapsBackAndOnlyOnce)
{
    struct Case {
        const char* finished;
        const char* swap;
    };
    // An empty finished key counts like "1": just "0" lets the altar swap back.
    const Case cases[] = {{"0", "SwapToModal('scripts/air_temple.lua')"}, {"1", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        SetState("AirTempleMiniFinished", c.finished);
        CTempleOltarMini* altar = Open();
        ASSERT_NE(altar, nullptr);
        // Nothing is carried, so the skip sets both pieces; the frame then finds the altar solved
        // and the tick after it swaps.
        Run("SkipWaterTempleDoorGame()");
        DrawWindows();
        Ticks(altar, 1);
        EXPECT_EQ(texts.Take(), c.swap);
        Ticks(altar, 3);
        EXPECT_EQ(texts.Take(), "");
        // A case with a swap text must end as "1"; in the others the key keeps the value it had.
        EXPECT_EQ(Key("AirTempleMiniFinished"), *c.swap ? "1" : c.finished);
        Leave();
        ResetKeys(kTempleOltarMinis[0]);
    }
}

TEST_F(TempleOltarMini, TheSkipSetsEveryPieceButTheCarriedOneFillingNoSlot)
{
    for (const bool byHook : {false, true}) {
        SCOPED_TRACE(byHook ? "the scene's skip hook" : "the script function");
        CTempleOltarMini* altar = Open();
        ASSERT_NE(altar, nullptr);
        ClickAt(kPieceA);
        // Takes the pick-up's sound away, so that the empty result after the skip shows that the
        // skip itself is silent.
        Played(altar);
        CGameScenario& scenario = *altar->GetScenario();
        if (byHook)
            scenario.mSkipCallback(scenario.mSkipContext);
        else
            Run("SkipWaterTempleDoorGame()");
        EXPECT_EQ(Played(altar), "");
        EXPECT_EQ(altar->Model().RoleOf("pieceB"), ERole::Set);
        EXPECT_EQ(altar->Model().RoleOf("pieceA"), ERole::Loose);
        // The skip sets the piece without choosing a slot for it, so the slot's picture stays
        // hidden.
        EXPECT_EQ(altar->Model().RoleOf("slotB"), ERole::HiddenPlace);
        DrawWindows();
        Ticks(altar, 1);
        // The carried "pieceA" still counts as loose, which keeps the altar unsolved through a
        // frame and a tick.
        EXPECT_EQ(texts.Take(), "");

        // Dropping the last piece by hand completes the altar that the skip left open.
        ClickAt(kSlotAEdge);
        DrawWindows();
        Ticks(altar, 1);
        EXPECT_EQ(texts.Take(), "SwapToModal('scripts/air_temple.lua')");
        Leave();
        ResetKeys(kTempleOltarMinis[0]);
    }
}

TEST_F(TempleOltarMini, AHalfDoneAltarComesBackAsItWasLeftWithoutTheCarriedPiece)
{
    CTempleOltarMini* altar = Open();
    ASSERT_NE(altar, nullptr);
    ClickAt(kPieceB);
    ClickAt(kSlotBEdge);
    ClickAt(kPieceA);
    Leave();
    EXPECT_EQ(Key("Air_temple_oltar_insert_items"), "0|0;1|0;");
    // "pieceA" was in hand when the scene was left and is saved as loose; the middle record is
    // "pieceB" set.
    EXPECT_EQ(Key("Air_temple_oltar_selecting_items"), "0|0;1|1;0|0;");
    EXPECT_EQ(Key("Air_temple_oltar_save"), "1");

    struct Case {
        const char* save;
        const char* places;
        const char* pieces;
        ERole pieceA, pieceB, slotA, slotB;
    };
    // The second case keeps the same lists but clears the saved key, so they are ignored. In the
    // third the list of pieces is shorter than the three records, and "pieceB", which it does not
    // reach, stays loose.
    const Case cases[] = {
        {"1", "0|0;1|0;", "0|0;1|1;0|0;", ERole::Loose, ERole::Set, ERole::HiddenPlace, ERole::Scenery},
        {"0", "0|0;1|0;", "0|0;1|1;0|0;", ERole::Loose, ERole::Loose, ERole::HiddenPlace, ERole::HiddenPlace},
        // A piece set whose slot the saved slots do not tell stays hidden.
        {"1", "", "1|1;", ERole::Set, ERole::Loose, ERole::HiddenPlace, ERole::HiddenPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.save) + " " + c.places + " " + c.pieces);
        // All three keys are written for every case, since leaving the altar saves over them.
        SetState("Air_temple_oltar_save", c.save);
        SetState("Air_temple_oltar_insert_items", c.places);
        SetState("Air_temple_oltar_selecting_items", c.pieces);
        altar = Open();
        ASSERT_NE(altar, nullptr);
        EXPECT_EQ(altar->Model().RoleOf("pieceA"), c.pieceA);
        EXPECT_EQ(altar->Model().RoleOf("pieceB"), c.pieceB);
        EXPECT_EQ(altar->Model().RoleOf("slotA"), c.slotA);
        EXPECT_EQ(altar->Model().RoleOf("slotB"), c.slotB);
        EXPECT_FALSE(altar->Model().Carried());
        Leave();
    }
}

TEST_F(TempleOltarMini, TheSkipIsRetiredWithTheWindow)
{
    CTempleOltarMini* first = Open();
    ASSERT_NE(first, nullptr);
    // A second window on the same scene takes the skip over, then goes; the
    // scene stays with the first.
    Run("air_templewindow_mini{ name = 'second', x = 0, y = 0, w = 256, h = 192, " + Table(kTempleOltarMinis[0]) +
        " }()");
    TWindow* second = FindWindow("second");
    ASSERT_NE(second, nullptr);
    Manager().DestroyWindow(second);
    // The window has to be really deleted before the hook is looked at, and no idle time passes
    // here to do it.
    Manager().DeleteDeadWindows();
    CGameScenario* scenario = Game().FindLoadedScenario(20025);
    // Both windows share one scenario by its number, and it outlives the second because the first
    // still uses it.
    ASSERT_EQ(scenario, first->GetScenario());
    // The hook is cleared and not handed back to the first window, so the script function below
    // leaves that window's pieces loose.
    EXPECT_EQ(scenario->mSkipCallback, nullptr);
    Run("SkipWaterTempleDoorGame()");
    EXPECT_EQ(first->Model().RoleOf("pieceA"), ERole::Loose);
    EXPECT_EQ(first->Model().RoleOf("pieceB"), ERole::Loose);
}
