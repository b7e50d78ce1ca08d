// The frame every scene screen shares, on the study (10001) as the game
// opens it: the HUD's buttons lie where the native flashes play, the hint
// meter's water rises with the charge and its plate shimmers once it is
// full (a bar made anew shows the charge at once), a click on Hint that
// gives none is told why, the hint button is the one the game knows, the
// hint's sparkle stays
// on its item long enough to be seen, and the map button opens the travel
// map over the scene, from which a room is entered; a golden picture of the
// inventory bar with the study's keys in it.

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "core/windows/WindowFlags.h"
#include "core/windows/widgets/Image.h"
#include "core/windows/widgets/Text.h"
#include "game/overlay/GameMenu.h"
#include "game/overlay/InventoryWindow.h"
#include "game/overlay/ParticleWindow.h"
#include "game/scenario/GameItem.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/host/graphics/support/GoldenImage.h"

namespace {

class SceneFrame : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        // No help box in the way.
        Run("ToggleHelp()");
        MarkStudyEntered();
        SwitchTo(10001);
        // A click this soon after the window gained focus would be taken
        // for the one that activated it.
        Tick(300);
    }

    TImage* Image(const char* name)
    {
        TWindow* window = FindInTopModal(name);
        return window && window->IsKindOf(TImage::ClassId()) ? static_cast<TImage*>(window) : nullptr;
    }

    static bool Shown(const TWindow* window) { return window && (window->GetFlags() & kWindowVisible); }

    static TPoint Centre(const TRect& rect) { return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

    std::string TopModalName()
    {
        TModalWindow* top = Manager().GetTopModal();
        return top ? top->GetName().CStr() : "(none)";
    }
};

TEST_F(SceneFrame, TheButtonsLieUnderTheirFlashesAndTheHintButtonIsTheGames)
{
    const CGameMain::THudButtons& buttons = Game().GetHudButtons();
    EXPECT_TRUE(buttons.mainMenu.Contains(TPoint(171, 704)));
    EXPECT_TRUE(buttons.openMap.Contains(TPoint(171, 658)));
    TWindow* hint = FindInTopModal("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(buttons.hint, hint->GetScreenRect());
    // The whole frame lies in the panel left of the play area.
    for (const TRect& rect : {buttons.mainMenu, buttons.openMap, buttons.hint})
        EXPECT_LE(rect.right, 192);
}

TEST_F(SceneFrame, TheMetersWaterRisesTheFullPlateShimmersAndAHintClickRestsIt)
{
    ASSERT_TRUE(Game().AreHintsAllowed());
    TImage* water = Image("hintfillup");
    TImage* top = Image("hinttop");
    TImage* lit = Image("hinttop_water");
    TImage* litInverse = Image("hinttop_invert_water");
    ASSERT_TRUE(water && top && lit && litInverse);
    Game().SetHintCharge(50);
    Tick();
    EXPECT_NEAR(water->GetScreenRect().top, 433 - 43, 1);
    Game().SetHintCharge(99.99f);
    Tick();
    Tick();
    EXPECT_EQ(water->GetScreenRect().top, 346);
    EXPECT_EQ(top->GetAlpha(), 0.0f);
    EXPECT_TRUE(Shown(lit));
    EXPECT_TRUE(Shown(litInverse));
    const float before = lit->GetAlpha();
    Tick();
    EXPECT_NE(lit->GetAlpha(), before);

    // The hint is taken: the plate rests over its lit forms again.
    const TPoint hint = Centre(Game().GetHudButtons().hint);
    Click(hint.x, hint.y);
    Tick();
    EXPECT_LT(Game().GetHintCharge(), 100.0f);
    EXPECT_EQ(top->GetAlpha(), 1.0f);
    EXPECT_FALSE(Shown(lit));
    EXPECT_FALSE(Shown(litInverse));
}

TEST_F(SceneFrame, ABarMadeAnewShowsTheChargeAtOnceFullOrNot)
{
    TImage* water = nullptr;
    for (const float charge : {100.0f, 50.0f}) {
        Game().SetHintCharge(charge);
        // The room entered again, as by the map: a new bar.
        SwitchTo(10001);
        Tick();
        water = Image("hintfillup");
        ASSERT_NE(water, nullptr);
        EXPECT_NEAR(water->GetScreenRect().top, 433 - int(charge * 0.87f), 1) << "charge " << charge;
    }
}

TEST_F(SceneFrame, AHintClickThatGivesNoHintIsToldWhyOnTheButtonForThreeSeconds)
{
    TWindow* hint = FindInTopModal("Hint");
    ASSERT_NE(hint, nullptr);
    TWindow* label = hint->FindChild("label");
    ASSERT_TRUE(label && label->IsKindOf(TText::ClassId()));
    const auto text = [&] { return std::string(static_cast<TText*>(label)->GetText().CStr()); };
    EXPECT_EQ(text(), "Hint");
    Game().SetHintCharge(50);
    const TPoint point = Centre(Game().GetHudButtons().hint);
    Click(point.x, point.y);
    Tick();
    EXPECT_EQ(text(), "Not full yet");
    EXPECT_GT(Game().GetHintCharge(), 50.0f) << "the click took charge";
    Tick(2900);
    EXPECT_EQ(text(), "Not full yet");
    Tick(200);
    Tick();
    EXPECT_EQ(text(), "Hint");
}

// The hint's sparkle round its item in the scene (the other one rings the
// item's entry on the list, left of the play area) and the particles it
// shows; -1 when none runs.
int SceneSparkle(TVec2& position)
{
    const CParticleWindow* overlay = dynamic_cast<CParticleWindow*>(IParticleOverlay::GetInstance());
    if (!overlay)
        return -1;
    for (const std::unique_ptr<FxRecord>& record : overlay->GetRunning()) {
        if (record->name == "HintParticle" && record->position.x >= 192.0f && record->sprite) {
            position = record->position;
            return int(record->sprite->GetParticles().GetParticleCount());
        }
    }
    return -1;
}

TEST_F(SceneFrame, TheHintsSparkleStaysOnItsItemForThreeSeconds)
{
    Game().SetHintCharge(99.99f);
    Tick();
    Tick();
    const TPoint hint = Centre(Game().GetHudButtons().hint);
    Click(hint.x, hint.y);
    TVec2 item;
    ASSERT_EQ(SceneSparkle(item), 0);
    // Its sparks gather over the first second; from then on it twinkles in
    // full where it began until three seconds have passed. The game's
    // frames come every 15 ms.
    int fullest = 0;
    for (uint32_t elapsed = 15; elapsed <= 3000; elapsed += 15) {
        Tick(15);
        TVec2 position;
        const int particles = SceneSparkle(position);
        ASSERT_GE(particles, 0) << "gone after " << elapsed << " ms";
        fullest = std::max(fullest, particles);
        if (elapsed >= 1500) {
            ASSERT_GE(particles * 4, fullest * 3) << "fading after " << elapsed << " ms";
        }
        EXPECT_EQ(position.x, item.x);
        EXPECT_EQ(position.y, item.y);
    }
}

TEST_F(SceneFrame, TheMapButtonOpensTheTravelMapOverTheSceneItsBackButtonPutsItAwayAndARoomIsEntered)
{
    ASSERT_TRUE(Game().IsMapAvailable());
    const TPoint map = Centre(Game().GetHudButtons().openMap);
    Click(map.x, map.y);
    Tick();
    ASSERT_EQ(TopModalName(), "Mapholder");
    ASSERT_NE(FindInTopModal("museummap"), nullptr);
    EXPECT_EQ(Game().GetActualScreen(), 10001);
    // Put away with its back button, the map leaves the scene as it was.
    Tick(300);
    Click(694 + 120, 626 + 28);
    Tick();
    EXPECT_EQ(TopModalName(), "GameScreen");
    EXPECT_EQ(FindInTopModal("museummap"), nullptr);
    EXPECT_EQ(Game().GetActualScreen(), 10001);
    Click(map.x, map.y);
    Tick();
    ASSERT_EQ(TopModalName(), "Mapholder");
    // The Ixtlacoya room's area on the museum plan, which leads there once
    // the reception's double door is gone through.
    TGameState::GetInstance()->SetState(ProgressKey::MuseumBackFinished, "1");
    Tick(300);
    Click(450, 290);
    Tick();
    // The room greets a first visit with its opening words.
    EXPECT_EQ(TopModalName(), "GeneralTextBoxDlg");
    EXPECT_EQ(Game().GetActualScreen(), 10005);
    EXPECT_EQ(FindInTopModal("museummap"), nullptr);
}

// The inventory bar with the study's two items, the bunch of keys (dark
// line art) first: all six recesses lie inside the panel, the items sit
// where flights into the inventory end, and the keys stand plainly out from
// their recess.
class GoldenSceneFrame : public SceneFrame {
protected:
    static int Luminance(uint32_t pixel)
    {
        return (int((pixel >> 16) & 0xFF) * 299 + int((pixel >> 8) & 0xFF) * 587 + int(pixel & 0xFF) * 114) / 1000;
    }
};

TEST_F(GoldenSceneFrame, TheInventoryBarWithTheStudysKeys)
{
    // The panel's width, and the bar's drawn grid: 48 px items, each in a
    // recess 1 px larger all round.
    using Bar = CInventoryWindow;
    constexpr int kPanelWidth = 192, kItemSide = 48, kRecessMargin = 1, kPanelTop = 460, kPanelHeight = 180;
    TWindow* bar = FindInTopModal("InventoryWindow");
    ASSERT_NE(bar, nullptr);
    const TRect place = bar->GetScreenRect();
    EXPECT_GE(place.left + Bar::kSlotLeft - kRecessMargin, 0);
    EXPECT_LE(place.left + Bar::kSlotLeft + 2 * Bar::kSlotPitch + kItemSide + kRecessMargin, kPanelWidth);
    EXPECT_LE(place.right, kPanelWidth);

    Game().AddInventoryItem("profhause/keyring", "keyring", "", "keyring", nullptr);
    Game().AddInventoryItem("profhause/key", "key", "", "key", nullptr);
    MoveMouse(600, 400);
    // The pop-in and the sparkles over.
    for (int tick = 0; tick < 150; ++tick)
        Tick();
    const TArgbImage frame = DrawScreen();
    for (int32_t index = 0; index < 2; ++index) {
        const CGameItem* item = Game().GetInventoryItem(size_t(index));
        EXPECT_EQ(TPoint(place.left + int32_t(item->slotX), place.top + int32_t(item->slotY)),
                  InventorySlotPoint(index));
    }
    ExpectGolden("assets_inventory_bar", Crop(frame, 0, kPanelTop, 192, kPanelHeight), 3);

    // The keys' box beside the same box of the empty sixth recess: where
    // they differ, the keys are drawn, and by a clear step of brightness.
    const int keysLeft = place.left + Bar::kSlotLeft, keysTop = place.top + Bar::kSlotTop;
    const int emptyLeft = keysLeft + 2 * Bar::kSlotPitch, emptyTop = keysTop + Bar::kSlotPitch;
    int drawn = 0, step = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const int difference = std::abs(Luminance(frame.At(keysLeft + x, keysTop + y)) -
                                            Luminance(frame.At(emptyLeft + x, emptyTop + y)));
            if (difference > 8) {
                ++drawn;
                step += difference;
            }
        }
    ASSERT_GT(drawn, 48) << "no keys in their recess";
    EXPECT_GE(step / drawn, 80) << "the keys hardly stand out from their recess";
}

}  // namespace
