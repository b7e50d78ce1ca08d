// The temple doors on the scene kit: pieces carried at the last mouse point
// onto their places or back home, with their sounds, the hover that leaves
// a piece's size alone and the first drop arming the skip; the opening tick
// by tick (none for a door finished before, whose words come again only
// while unread); the skip around the carried piece; the lists saved and
// read back; and the four doors' own values.

#include <string>

#include "core/sound/Sound.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/temple/TempleDoor.h"
#include "game/shell/GameMain.h"
#include "tests/game/scenes/support/SceneKit.h"

namespace {

using ERole = CarryPlaceModel::ERole;

const char* const kDoorSounds[] = {"bgeff", "OnSelect", "OnPlace1", "OnPlace2", "OpenEff", "OpenDoor"};
TWindow* (*const kCreators[])() = {&CAirTempleDoor::Create, &CEarthTempleDoor::Create, &CFireTempleDoor::Create,
                                   &CWaterTempleDoor::Create};

// The pieces' and places' centres (20 x 20 pictures); the door 40 x 60 at
// (100, 10), its centre (120, 40).
const TPoint kDoorPlaceA(110, 30);
const TPoint kDoorPlaceB(150, 30);
const TPoint kDoorPieceA(20, 110);
const TPoint kDoorPieceB(50, 110);
const TPoint kNowhereNearTheDoor(200, 170);
constexpr float kDoorCentreY = 40.0f;
constexpr int kEffectFrames = 3;

class TempleDoor : public SceneKit {
protected:
    void SetUp() override
    {
        SceneKit::SetUp();
        AddPicture("images/door/piece.png", 20, 20, 0xFFC08040u);
        AddPicture("images/door/place.png", 20, 20, 0xFF4080C0u);
        AddPicture("images/door/closed.png", 40, 60, 0xFF604020u);
        AddPicture("images/door/open.png", 40, 60, 0xFF202020u);
        for (int frame = 0; frame < kEffectFrames; ++frame)
            AddPicture("images/door/eff00" + std::to_string(frame) + ".png", 10, 10, 0xFFFFFF00u);
        for (int leaf = 1; leaf <= 5; ++leaf)
            AddPicture("images/effects/levelek/l" + std::to_string(leaf) + ".png", 8, 8, 0xFF30A030u);
        AddSounds(kDoorSounds, 0.5);
        for (const TTempleDoorRow& row : kTempleDoors) {
            SetState(row.finishedKey, "0");
            SetState(row.saveKey, "0");
            SetState(row.placesKey, "");
            SetState(row.piecesKey, "");
        }
    }

    // The door of the row with two places and two pieces; its comic's body
    // is "C".
    CTempleDoor* Open(const TTempleDoorRow& row = kTempleDoors[0])
    {
        std::string table =
            "scenarioID = " + std::to_string(row.screenId) +
            ", ajto = 'images/door/closed', ajto2 = 'images/door/open', ajtoW = 40, ajtoH = 60, ajtox = 100, "
            "ajtoy = 10, inserting_item = { 'placeA', 'placeB' }, "
            "selecting_item = { 'pieceA', 'placeA', 'pieceB', 'placeB' }, "
            "specialSprites = { 'placeA', 'images/door/place', 100, 20, 0, 0, 'placeB', 'images/door/place', 140, "
            "20, 0, 0, 'pieceA', 'images/door/piece', 10, 100, 0, 0, 'pieceB', 'images/door/piece', 40, 100, 0, 0 "
            "}, specialanims = { 'eff', 'images/door/eff', 100, 10, " +
            std::to_string(kEffectFrames) + ", 0, 0, 0, 0, 0 }, " + SoundList(kDoorSounds) +
            ", scenario_variables = { " + TextBoxVariable("comicswindow", "C") + "}";
        CTempleDoor* door = OpenScene<CTempleDoor>(FindScreenRow(row.screenId)->windowType, table);
        if (door)
            door->GetScenario()->StopAllSounds();
        return door;
    }

    static TSprite& Sprite(CTempleDoor* door, const char* name)
    {
        return *door->GetScenario()->FindSprite(name, false)->sprite;
    }

    // Whether the scene's sound plays, leaving it as it is.
    static bool Playing(CTempleDoor* door, const char* name)
    {
        for (const auto& sound : door->GetScenario()->mSounds)
            if (sound->name == name)
                return sound->sound && sound->sound->GetInstanceCount() > 0;
        return false;
    }
};

}  // namespace

TEST_F(TempleDoor, PiecesAreCarriedOntoTheirPlacesOrBackHome)
{
    CTempleDoor* door = Open();
    ASSERT_NE(door, nullptr);
    const TVec2 home = Sprite(door, "pieceA").spec.GetPosition();

    ClickAt(kDoorPieceA);
    EXPECT_EQ(Played(door), "OnSelect");
    EXPECT_FALSE(door->IsSkipArmed());
    Move(kNowhereNearTheDoor.x, kNowhereNearTheDoor.y);
    DrawWindows();
    EXPECT_EQ(Sprite(door, "pieceA").spec.GetPosition().x, 200.0f);
    EXPECT_EQ(Sprite(door, "pieceA").spec.GetPosition().y, 170.0f);

    ClickAt(kDoorPlaceB);
    EXPECT_EQ(Played(door), "OnPlace1");
    EXPECT_TRUE(door->IsSkipArmed());
    EXPECT_EQ(Sprite(door, "pieceA").spec.GetPosition().x, home.x);
    EXPECT_EQ(Sprite(door, "pieceA").spec.GetPosition().y, home.y);
    EXPECT_EQ(door->Model().RoleOf("placeB"), ERole::HiddenPlace);

    ClickAt(kDoorPieceA);
    ClickAt(kDoorPlaceA);
    EXPECT_EQ(Played(door), "OnSelect OnPlace2");
    EXPECT_EQ(door->Model().RoleOf("pieceA"), ERole::Set);
    EXPECT_EQ(door->Model().RoleOf("placeA"), ERole::Scenery);

    // However long a piece lies under the pointer, its own size stays
    // (three quarters, a size that scaling up and back does not restore).
    Sprite(door, "pieceB").spec.transform.Scale(0.75f);
    const TMat3 before = Sprite(door, "pieceB").spec.transform;
    Move(kDoorPieceB.x, kDoorPieceB.y);
    for (int frame = 0; frame < 20; ++frame)
        DrawWindows();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(Sprite(door, "pieceB").spec.transform.m[row][column], before.m[row][column]);
    EXPECT_FALSE(door->IsOpening());
}

TEST_F(TempleDoor, TheSkipSetsEveryPieceButTheCarriedOne)
{
    CTempleDoor* door = Open();
    ASSERT_NE(door, nullptr);
    ClickAt(kDoorPieceA);
    Run("SkipWaterTempleDoorGame()");
    DrawWindows();
    EXPECT_EQ(door->Model().RoleOf("pieceB"), ERole::Set);
    EXPECT_EQ(door->Model().RoleOf("placeB"), ERole::HiddenPlace);
    EXPECT_FALSE(door->IsOpening());
    ClickAt(kDoorPlaceA);
    DrawWindows();
    EXPECT_TRUE(door->IsOpening());
}

TEST_F(TempleDoor, TheDoorOpensTickByTickOnceNoPieceIsLeft)
{
    CTempleDoor* door = Open();
    ASSERT_NE(door, nullptr);
    Run("SkipWaterTempleDoorGame()");
    Ticks(door, 1);
    EXPECT_FALSE(door->IsOpening());
    DrawWindows();
    ASSERT_TRUE(door->IsOpening());

    Ticks(door, 1);
    EXPECT_TRUE(Playing(door, "OpenEff"));
    EXPECT_FALSE(door->IsSliding());
    int effectTicks = 1;
    while (!door->IsSliding() && effectTicks < 20) {
        Ticks(door, 1);
        ++effectTicks;
    }
    // The effect's last frame shows on its third tick.
    EXPECT_EQ(effectTicks, kEffectFrames);
    EXPECT_TRUE(Playing(door, "OpenDoor"));
    EXPECT_EQ(door->GetSlidePosition().y, kDoorCentreY);

    // Up 2 px a tick: 45 ticks from 40 to -50.
    for (int slide = 1; slide <= 45; ++slide) {
        Ticks(door, 1);
        ASSERT_EQ(door->GetSlidePosition().y, kDoorCentreY - 2.0f * float(slide));
        ASSERT_EQ(door->IsDoorGone(), slide == 45);
    }
    EXPECT_FALSE(Playing(door, "OpenDoor"));
    EXPECT_EQ(Key("AirTempleDoorFinished"), "0");
    EXPECT_EQ(TakeBodies(), "-");

    Ticks(door, 1);
    EXPECT_EQ(Key("AirTempleDoorFinished"), "1");
    EXPECT_EQ(TakeBodies(), "C");
    Ticks(door, 5);
    EXPECT_EQ(TakeBodies(), "-");
}

// Opened before, the door stands as its slide left it, the slab gone; its
// words into the hall come again only while they are unread (the game was
// closed over them), never once read, whatever the hall holds.
TEST_F(TempleDoor, ADoorFinishedBeforeShowsItOpenWithoutOpeningAgain)
{
    const struct {
        const char* hallDone;
        const char* unread;
        const char* words;
    } cases[] = {{"0", "10018 comicswindow", "C"}, {"0", "", "-"}, {"1", "", "-"}};
    for (const auto& [hallDone, unread, words] : cases) {
        SCOPED_TRACE(std::string(hallDone) + " '" + unread + "'");
        SetState("AirTempleDoorFinished", "1");
        SetState("AirTempleAnimFinished", hallDone);
        SetState("UnreadWords", unread);
        CTempleDoor* door = Open();
        ASSERT_NE(door, nullptr);
        Run("SkipWaterTempleDoorGame()");
        DrawWindows();
        EXPECT_TRUE(door->IsOpening());
        EXPECT_TRUE(door->IsDoorGone());
        const TArgbImage open = Frame();
        Ticks(door, 60);
        EXPECT_FALSE(Playing(door, "OpenEff"));
        EXPECT_EQ(door->GetSlidePosition().y, kDoorCentreY);
        EXPECT_EQ(TakeBodies(), words);
        DrawWindows();
        EXPECT_EQ(Frame().At(120, 40), open.At(120, 40));
        EXPECT_NE(open.At(120, 40), 0xFF604020u) << "the shut door shows";
        EXPECT_NE(open.At(120, 40), 0xFF202020u) << "the slab shows";
        Leave();
    }
}

// The door's words into the hall show once: the open door itself leads in
// while the hall holds work, and a click anywhere else, or before the door
// is open, or once the hall is done, leads nowhere.
TEST_F(TempleDoor, AnOpenDoorLeadsIntoItsHallWhileTheHallHoldsWork)
{
    struct TCase {
        const char* doorFinished;
        const char* hallDone;
        TPoint click;
        const char* text;
    };
    const TPoint door(120, 40), beside(200, 40);
    const TCase cases[] = {{"1", "0", door, "GoToScreen(10024)"},
                           {"1", "", door, "GoToScreen(10024)"},
                           {"1", "0", beside, ""},
                           {"1", "1", door, ""},
                           {"0", "0", door, ""}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.doorFinished) + " " + test.hallDone + " at " + std::to_string(test.click.x));
        SetState("AirTempleDoorFinished", test.doorFinished);
        SetState("AirTempleAnimFinished", test.hallDone);
        CTempleDoor* opened = Open();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetDoorRect(), TRect(100, 10, 140, 70));
        Run("SkipWaterTempleDoorGame()");
        DrawWindows();
        texts.Take();
        ClickAt(test.click);
        EXPECT_EQ(texts.Take(), test.text);
        Leave();
    }
}

TEST_F(TempleDoor, AHalfDoneDoorComesBackAsItWasLeftWithoutTheCarriedPiece)
{
    CTempleDoor* door = Open();
    ASSERT_NE(door, nullptr);
    ClickAt(kDoorPieceA);
    ClickAt(kDoorPlaceA);
    ClickAt(kDoorPieceB);
    Leave();
    EXPECT_EQ(Key("Air_temple_door_insert_items"), "1|0;0|0;");
    EXPECT_EQ(Key("Air_temple_door_selecting_items"), "1|1;0|0;");
    EXPECT_EQ(Key("Air_temple_door_save"), "1");

    struct Case {
        const char* save;
        ERole pieceA, pieceB, placeA;
    };
    const Case cases[] = {{"1", ERole::Set, ERole::Loose, ERole::Scenery},
                          {"0", ERole::Loose, ERole::Loose, ERole::HiddenPlace}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        SetState("Air_temple_door_save", c.save);
        SetState("Air_temple_door_insert_items", "1|0;0|0;");
        SetState("Air_temple_door_selecting_items", "1|1;0|0;");
        door = Open();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->Model().RoleOf("pieceA"), c.pieceA);
        EXPECT_EQ(door->Model().RoleOf("pieceB"), c.pieceB);
        EXPECT_EQ(door->Model().RoleOf("placeA"), c.placeA);
        EXPECT_FALSE(door->Model().Carried());
        Leave();
    }
}

TEST_F(TempleDoor, EachDoorKeepsItsOwnScreenKeysAndLeaves)
{
    for (size_t i = 0; i < kTempleDoors.size(); ++i) {
        const TTempleDoorRow& row = kTempleDoors[i];
        SCOPED_TRACE(row.className);
        CTempleDoor* door = Open(row);
        ASSERT_NE(door, nullptr);
        EXPECT_STREQ(door->GetClassName(), row.className);
        for (size_t j = 0; j < kTempleDoors.size(); ++j)
            EXPECT_EQ(door->IsKindOf(ClassIdOf(kCreators[j])), i == j);
        EXPECT_EQ(Game().GetActualScreen(), row.screenId);
        ASSERT_EQ(door->Leaves().Leaves().size(), row.leafCount);
        for (const FallingLeaves::TLeaf& leaf : door->Leaves().Leaves())
            EXPECT_LT(leaf.scale, row.leafScale);

        Run("SkipWaterTempleDoorGame()");
        DrawWindows();
        Ticks(door, 60);
        Leave();
        for (const TTempleDoorRow& other : kTempleDoors) {
            EXPECT_EQ(Key(other.finishedKey), &other == &row ? "1" : "0") << other.finishedKey;
            EXPECT_EQ(Key(other.saveKey), &other == &row ? "1" : "0") << other.saveKey;
        }
        EXPECT_EQ(Key(row.piecesKey), "1|1;1|1;");
        SetState(row.finishedKey, "0");
        SetState(row.saveKey, "0");
    }
}
