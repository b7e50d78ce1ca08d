#include "game/scenes/village/VillageMerchantHouse.h"

#include "game/scenario/GameScenario.h"
#include "game/scenes/village/VillageErrands.h"
#include "game/shell/GameMain.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::VillageMerchantHouse),
                            .introEffect = "PorLeftParticle4",
                            .introPoint = TPoint(300, 300),
                            .ambientSounds = true,
                            .showsMapButton = true,
                            .consumesPress = true};

constexpr const char* kChairsItem = "ship_chairs";
constexpr const char* kChairsPicture = "images/big_sprites/merchant_housewindow/hajoteto";
const TVec2 kChairsCentre(622, 384);

// The screen swapped in for the house as the maps enter one, the game's
// screen set to it: the window may be gone after.
void GoTo(EScreen screen)
{
    if (CGameMain* game = CGameMain::GetInstance())
        game->SwapMapScreen(game->SetActualScreen(ScreenId(screen)));
}

// The merchant's last words, once the chairs are handed over, and where
// their close leads: the lodging while it is still to be searched; else
// the launch at the landing stage when no other place holds a part of
// her, or the map that shows the way to the storehouse that does.
struct TWayOn {
    TString words;
    EScreen screen;
};

TWayOn WayOnWithTheChairs()
{
    if (!ReadFlag(ProgressKey::VillagePHFinished))
        return {"village_MH_final_dlg2", EScreen::VillageProfHouse};
    const TString placesLeft = VillageErrands::PlacesLeftSuffix();
    return {"village_MH_final_dlg2_lodging_done" + placesLeft,
            placesLeft.Length() == 0 ? EScreen::VillageLandingStage : EScreen::SiteMap};
}

}  // namespace

TWindow* CVillageMerchantHouse::Create() { return new CVillageMerchantHouse; }

TClassId CVillageMerchantHouse::ClassId() { return ClassIdOf(&CVillageMerchantHouse::Create); }

CVillageMerchantHouse::CVillageMerchantHouse() : CLocationSceneWindow(kSetup) {}

CVillageMerchantHouse::~CVillageMerchantHouse()
{
    StopTimer();
    if (ReadFlag(ProgressKey::VillageMHFinishDlg))
        DeleteScenarios({mScenarioId});
}

void CVillageMerchantHouse::RestoreProgress()
{
    mStartShown = IsKeySet(ProgressKey::VillageMHStartDlg);
    mAllCollected = IsKeySet(ProgressKey::VillageMHFinished);
    mFinalShown = IsKeySet(ProgressKey::VillageMHFinishDlg);
    mQuestionShown = IsKeySet(ProgressKey::VillageMHShipChairDlg);
    mCardGameWon = IsKeySet(ProgressKey::CardPuzzleIsFinished);
    mChairs.Load(kChairsPicture, kChairsCentre);
}

CSceneWindow::EStep CVillageMerchantHouse::StepProgress()
{
    if (RemainingItems() < 1) {
        if (HasOverlay() && !IsFlightRunning())
            mAllCollected = true;
        WriteKey(ProgressKey::VillageMHFinished, 1);
    }
    if (!mStartShown) {
        mStartShown = true;
        ShowWordsUntilRead(ProgressKey::VillageMHStartDlg, "village_MH_start_dlg");
        return EStep::kStay;
    }
    if (!mAllCollected)
        return EStep::kStay;
    if (mFinalShown) {
        WriteKey(ProgressKey::VillageMHFinishDlg, 1);
        GoTo(WayOnWithTheChairs().screen);
        return EStep::kLeft;
    }
    if (mCardGameWon) {
        StepHandOver();
        return EStep::kStay;
    }
    // The question is a modal dialog: the card game comes on the first tick
    // after the player has closed it, and on every visit after.
    if (mQuestionShown) {
        GoTo(EScreen::CardPuzzle);
        return EStep::kLeft;
    }
    mQuestionShown = true;
    ShowWordsUntilRead(ProgressKey::VillageMHShipChairDlg, "village_MH_boat_chair_question_dlg");
    mCardGameWon = IsKeySet(ProgressKey::CardPuzzleIsFinished);
    return EStep::kStay;
}

void CVillageMerchantHouse::StepHandOver()
{
    if (!mChairs.IsShown()) {
        mChairs.Show();
        return;
    }
    switch (mChairs.Step()) {
    case THandOverPicture::EStep::kOpaque:
        ShowLabelDialog("village_MH_final_dlg");
        break;
    case THandOverPicture::EStep::kDue: {
        mChairs.FlyToInventory();
        CGameMain* game = CGameMain::GetInstance();
        if (const CGameItem* chairs = mScenario->FindItem(kChairsItem, -1); chairs && game)
            game->AddItemToInventory(*chairs);
        mFinalShown = true;
        // Written before the words are chosen: the chairs are no longer
        // the merchant's.
        WriteKey(ProgressKey::VillageMHFinishDlg, 1);
        ShowWordsKeptUntilRead(WayOnWithTheChairs().words);
        break;
    }
    default:
        break;
    }
}

void CVillageMerchantHouse::DrawContent()
{
    CLocationSceneWindow::DrawContent();
    mChairs.Draw();
}
