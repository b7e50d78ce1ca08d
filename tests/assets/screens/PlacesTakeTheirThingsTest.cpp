// A place that takes a carried thing takes it over the whole of what the
// scene draws of it: the dark room's marble plinth and walnut stand, the
// Ixtlacoya room's show cases on their plinths, the slipway that holds the
// launch, the statue's pane and the great door's sockets. Every box of every
// scene's table has its place here, measured on the drawing the scene's
// picture is made from, and a click anywhere on it is the box's. In the lit
// dark room the plinth's body takes the bronze arm, and says why it refuses
// the staff, or the staff where nothing takes it. A thing a place of the
// screen takes, let go beside that place or on another, is told so, never
// "of no use here".

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Rect.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/widgets/Text.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/PlayedClaimState.h"

namespace {

// A place as its scene's drawing lays it out: the item (a box, or a thing
// set in it) and the rectangle of the place's drawing.
struct TDrawnPlace {
    int32_t screen;
    const char* item;
    TRect drawn;
};

const TDrawnPlace kDrawnPlaces[] = {
    // darkroom/parts/room.svg: the plinth from its socket to its base, the
    // stand from its brass cap to its foot.
    {10009, "ferrand_arm", TRect(376, 593, 508, 738)},
    {10009, "ixtlacoyabot", TRect(940, 108, 1000, 428)},
    // ixtlacoya/room.scene: each show case on its plinth, 100 x 180, its
    // bottom's middle at (452, 572) and (582, 572).
    {10005, "gold_mask", TRect(402, 392, 502, 572)},
    {10005, "feather_fan", TRect(532, 392, 632, 572)},
    // landing_stage/parts/deck.svg: the slipway's trestles, keel, stem and
    // sternpost, where every part of the launch goes.
    {10011, "ship_body", TRect(444, 504, 802, 652)},
    {10011, "ship_bone", TRect(444, 504, 802, 652)},
    {10011, "ship_chairs", TRect(444, 504, 802, 652)},
    {10011, "ship_engine", TRect(444, 504, 802, 652)},
    // ferrandarm: the pane as its glowing edge frames it.
    {20004, "tapadokorong", TRect(238, 26, 1008, 682)},
    // main_temple_door/parts/door.svg: each socket with its rim.
    {10025, "foldkristaly", TRect(494, 132, 538, 208)},
    {10025, "vizkristaly", TRect(494, 224, 538, 300)},
    {10025, "tuzkristaly", TRect(678, 132, 722, 208)},
    {10025, "levegokristaly", TRect(678, 224, 722, 300)},
};

// Seven points across and down the rectangle, its edges included.
std::vector<TPoint> SpreadOver(const TRect& rect)
{
    std::vector<TPoint> points;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            points.emplace_back(rect.left + (rect.right - 1 - rect.left) * column / 6,
                                rect.top + (rect.bottom - 1 - rect.top) * row / 6);
    return points;
}

class PlacesTakeTheirThings : public GameScreenFixture {
protected:
    // The carried thing of the name in hand.
    void Hold(const char* name)
    {
        for (size_t index = 0; index < Game().GetInventoryCount(); ++index)
            if (Game().GetInventoryItem(index)->name == name)
                Game().SetSelectedInventoryIndex(int32_t(index));
    }

    // Ticks until words show over the room: their text, empty when none came.
    std::string WordsShown()
    {
        if (!TickUntil([this] { return TopModalName() == "GeneralTextBoxDlg"; }, 120))
            return "";
        Tick();
        TWindow* body = FindInTopModal("popupbody");
        return body && body->IsKindOf(TText::ClassId()) ? static_cast<TText*>(body)->GetText().CStr() : "";
    }

    // The label's text, its %1% given the text of the label that names the
    // argument.
    static std::string Words(const char* label, const char* argumentLabel = nullptr)
    {
        TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
        return strings->GetString(label, argumentLabel ? LabelText(argumentLabel) : TString()).CStr();
    }
};

TEST_F(PlacesTakeTheirThings, EveryBoxOfEverySceneHasItsDrawnPlace)
{
    for (const TScreenRow& screen : ScreenRows()) {
        if (!screen.script)
            continue;
        for (const std::string& box : SceneBoxNames(screen.id)) {
            bool found = false;
            for (const TDrawnPlace& place : kDrawnPlaces)
                found = found || (place.screen == screen.id && box == place.item);
            EXPECT_TRUE(found) << "kDrawnPlaces of PlacesTakeTheirThingsTest.cpp: no row for screen " << screen.id
                               << " (" << screen.Name() << "): the box " << box << " has no drawn place here";
        }
    }
}

TEST_F(PlacesTakeTheirThings, EveryPlaceHoldsAClickAnywhereOnItsDrawing)
{
    for (const TDrawnPlace& place : kDrawnPlaces) {
        SCOPED_TRACE(std::to_string(place.screen) + " " + place.item);
        if (!Game().GetActualScenario() || Game().GetActualScenario()->mId != place.screen)
            SwitchTo(place.screen);
        CGameScenario* scene = Game().GetActualScenario();
        ASSERT_TRUE(scene && scene->mId == place.screen);
        const CGameItem* item = scene->FindItem(place.item, -1);
        ASSERT_NE(item, nullptr);
        std::string missed;
        for (const TPoint& point : SpreadOver(place.drawn))
            if (!item->PlaceHolds(point))
                missed += " " + std::to_string(point.x) + "," + std::to_string(point.y);
        EXPECT_EQ(missed, "");
    }
}

// The room: lit, the professor's plan read, both objects carried.
TEST_F(PlacesTakeTheirThings, TheDarkRoomsPlinthTakesTheArmOnItsBodyAndSaysWhyItRefusesTheStaff)
{
    for (const char* key : {ProgressKey::DRShutterOpenWait, ProgressKey::DROpeningDlg, ProgressKey::DRShutterOpened,
                            ProgressKey::DRComeBackDlg})
        WriteKey(key, 1);
    Game().AddInventoryItem("darkroom/ferrand_arm", "ferrand_arm", "", "darkroom/ferrand_arm", nullptr);
    Game().AddInventoryItem("darkroom/ixtlacoyabot", "ixtlacoyabot", "", "darkroom/ixtlacoyabot", nullptr);
    Run("ToggleHelp()");
    SwitchTo(10009);
    ASSERT_TRUE(TickUntil([this] { return TopModalName() == "GameScreen"; }, 30));
    // The plinth's body, below where the arm stands on it.
    const TPoint body(442, 700);
    Hold("ixtlacoyabot");
    Click(body.x, body.y);
    EXPECT_EQ(WordsShown(), Words("sc10009_wrong_item"));
    CloseTheBoxes();
    ASSERT_EQ(TopModalName(), "GameScreen");
    // Anywhere nothing takes it, the staff is still of use here: the words
    // say so.
    Hold("ixtlacoyabot");
    Click(300, 700);
    EXPECT_EQ(WordsShown(), Words("sc10009_not_its_place", "sc10009_object_ixtlacoyabot"));
    CloseTheBoxes();
    ASSERT_EQ(TopModalName(), "GameScreen");
    Hold("ferrand_arm");
    Click(body.x, body.y);
    Tick();
    EXPECT_EQ(std::string(TGameState::GetInstance()->GetState(ProgressKey::DRObjsOnPlace).CStr()), "1");
    EXPECT_EQ(Game().FindInventoryItem("ferrand_arm"), nullptr);
}

// The scenes whose places take a thing refuse one let go elsewhere with
// words of their own: the gold mask on the feather fan's case and beside
// its own, the professor's keys beside the back hall's locked door.
TEST_F(PlacesTakeTheirThings, AThingOfThisScreenLetGoElsewhereIsToldItsPlace)
{
    const struct {
        int32_t screen;
        const char* thing;
        const char* picture;
        TPoint point;
        const char* words;
        const char* named;
    } cases[] = {
        {10005, "gold_mask", "museumbackreception/gold_mask", TPoint(582, 480), "sc10005_not_its_case",
         "sc10005_piece_gold_mask"},
        {10005, "gold_mask", "museumbackreception/gold_mask", TPoint(370, 480), "sc10005_not_its_case",
         "sc10005_piece_gold_mask"},
        {10005, "feather_fan", "museumbackreception/feather_fan", TPoint(452, 480), "sc10005_not_its_case",
         "sc10005_piece_feather_fan"},
        {10002, "keyring", "profhause/key", TPoint(470, 300), "sc10002_keys_on_the_door", nullptr},
    };
    Run("ToggleHelp()");
    for (const auto& one : cases) {
        SCOPED_TRACE(std::to_string(one.screen) + " " + one.thing);
        if (!Game().FindInventoryItem(one.thing))
            Game().AddInventoryItem(one.picture, one.thing, "", one.picture, nullptr);
        SwitchTo(one.screen);
        CloseTheBoxes();
        ASSERT_TRUE(TickUntil([this] { return TopModalName() == "GameScreen"; }, 30));
        Hold(one.thing);
        Click(one.point.x, one.point.y);
        EXPECT_EQ(WordsShown(), Words(one.words, one.named));
        CloseTheBoxes();
        EXPECT_NE(Game().FindInventoryItem(one.thing), nullptr) << "the thing did not fly back";
    }
}

}  // namespace
