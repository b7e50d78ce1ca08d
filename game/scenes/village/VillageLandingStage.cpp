#include "game/scenes/village/VillageLandingStage.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/windows/WindowFlags.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/village/VillageErrands.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"

namespace {

constexpr int32_t kScreenId = ScreenId(EScreen::VillageLandingStage);
// No ambient loops of the frame: the stage plays its own.
const TLocationSetup kSetup{.screenId = kScreenId,
                            .introEffect = "PorLeftParticle4",
                            .introPoint = TPoint(300, 300),
                            .ambientSounds = false,
                            .showsMapButton = true,
                            .consumesPress = true,
                            .music = ESceneMusic::kSwitchUnlessPreload};
constexpr const char* kAmbientLoops[] = {"water", "bgeff"};
constexpr const char* kPlaceSound = "putsitem";

constexpr const char* kParts[] = {"ship_body", "ship_bone", "ship_chairs", "ship_engine"};
constexpr int32_t kPartCount = int32_t(std::size(kParts));
constexpr int32_t kPlacedState = 1;
constexpr const char* kTakeThePartWords = "village_LS_take_part";
constexpr const char* kLodgingFirstWords = "village_LS_parts_wait_lodging";

constexpr const char* kSkipButton = "SkipLSBoat";
constexpr const char* kSkipButtonDisabled = "SkipLSBoatDisabled";
const TSkipButton::TLook kSkipLook{kSkipButton, kSkipButtonDisabled};
constexpr const char* kNextScript = "scripts/research_area.lua";

// Each strip runs from 1010 down to -1024 and starts over: 2035 places,
// the second strip 1010 after the first.
constexpr float kWaterWrapFrom = -1024.0f;
constexpr float kWaterWrapTo = 1010.0f;
constexpr float kWaterTop = 528.0f;
constexpr int32_t kWaterStrips = 2;
// The animated pictures the stage draws: the strips and one more on them.
constexpr int32_t kWaterPictures = 3;

float ScrollWater(float offset) { return offset == kWaterWrapFrom ? kWaterWrapTo : offset - 1.0f; }

bool IsPart(const TString& name)
{
    return std::any_of(std::begin(kParts), std::end(kParts), [&name](const char* part) { return name == part; });
}

}  // namespace

TWindow* CVillageLandingStage::Create() { return new CVillageLandingStage; }

TClassId CVillageLandingStage::ClassId() { return ClassIdOf(&CVillageLandingStage::Create); }

CVillageLandingStage::CVillageLandingStage()
    : CLocationSceneWindow(kSetup), mSkip("SkipBoatAssemble", [this] { SkipGame(); }),
      mKeeper([this] { mSkipButton.KeepCharge(kScreenId); })
{
    // The story has come to the village: the travel map shows its places.
    WriteKey(ProgressKey::ChapterID, 2);
}

CVillageLandingStage::~CVillageLandingStage()
{
    if (mKeeper.Leave())
        mSkipButton.KeepCharge(kScreenId);
    StopScene();
    // Finished, the stage never shows its scene again.
    if (ReadFlag(ProgressKey::VillageLandingStageFinished))
        DeleteScenarios({mScenarioId});
}

void CVillageLandingStage::PostCreate(TWindowStyle& style)
{
    CLocationSceneWindow::PostCreate(style);
    TSkipButton::SetShown(FindChild(kSkipButton), false);
    TSkipButton::SetShown(FindChild(kSkipButtonDisabled), false);
}

bool CVillageLandingStage::IsBuildingOpen(bool withoutGameState)
{
    return HasGameState() ? IsKeySet(ProgressKey::VillagePHFinished) : withoutGameState;
}

void CVillageLandingStage::RestoreProgress()
{
    // Before the charge is read: a stage still standing keeps its own
    // first.
    if (!OpenedDuringPreload())
        mKeeper.TakeOver(kScreenId);
    mFirstShown = IsKeySet(ProgressKey::VillageLSFirstDialog);
    mSecondShown = IsKeySet(ProgressKey::VillageLSSecondDialog);
    mPartsPlaced = IsKeySet(ProgressKey::VillageLandingStagePushBackFinished);
    mLastShown = IsKeySet(ProgressKey::VillageLandingStageLastDialog);
    mSkipButton.Reset();
    // A boat built already has nothing left to skip.
    if (mPartsPlaced)
        mSkipButton.Retire(mKeeper.Screen());
    mPartsLeftShown = false;
    mFinishedBoatTicksLeft = kFinishedBoatTicks;
    mCurrentPart = nullptr;
    mPartIndex = 0;
    if (IsKeySet(ProgressKey::VillageLandingStageFinished))
        DropScenario();
    if (!mScenario)
        return;
    mSkip.Hook(*mScenario);
    for (const char* loop : kAmbientLoops)
        mScenario->PlaySound(loop, true);
    ForgetFilledBoxes();
    FindCurrentPart();
    if (!mPartsPlaced && IsBuildingOpen(false) && AllPartsAtHand())
        mSkipButton.TakeKeptCharge(kScreenId);
}

void CVillageLandingStage::FindCurrentPart()
{
    for (mPartIndex = 0;; ++mPartIndex) {
        mCurrentPart = mScenario->HoverHighlightByName(kParts[mPartIndex], false);
        if (mCurrentPart || mPartIndex == kPartCount - 1)
            return;
    }
}

bool CVillageLandingStage::OnTimer()
{
    mWaterA = ScrollWater(mWaterA);
    mWaterB = ScrollWater(mWaterB);
    return CLocationSceneWindow::OnTimer();
}

CSceneWindow::EStep CVillageLandingStage::StepProgress()
{
    if (IsBuildingOpen(false))
        mScenario->mItemHuntActive = false;
    if (StepDialogs() == EStep::kLeft)
        return EStep::kLeft;
    if (IsBuildingOpen(false))
        StepBuilding();
    return EStep::kStay;
}

CSceneWindow::EStep CVillageLandingStage::StepDialogs()
{
    const bool open = IsBuildingOpen(false);
    if (!mFirstShown && !mLastShown) {
        mFirstShown = true;
        ShowWordsUntilRead(ProgressKey::VillageLSFirstDialog, "village_LS_start_dlg");
    } else if (mFirstShown && !mSecondShown && !mLastShown) {
        mSecondShown = true;
        ShowWordsUntilRead(ProgressKey::VillageLSSecondDialog, "village_LS_second_dlg");
    } else if (mFirstShown && mSecondShown && RemainingItems() < 1 && !open) {
        // Offered on every tick the stage is on top, until the professor's
        // house in the village is finished: its text sends the player there,
        // and to the other places that still hold a part.
        ShowLabelDialog("village_LS_go_lookround" + VillageErrands::PlacesLeftSuffix());
    } else if (open && mPartsPlaced && !mLastShown) {
        // The dialog and the swap after it would hide the boat at once; a
        // player who left before the words finds them on coming back.
        if (mFinishedBoatTicksLeft > 0) {
            --mFinishedBoatTicksLeft;
            return EStep::kStay;
        }
        mLastShown = true;
        ShowWordsUntilRead(ProgressKey::VillageLandingStageLastDialog, "village_LS_boat_finished_dlg_no_more_item");
    } else if (mLastShown) {
        WriteKey(ProgressKey::VillageLandingStageFinished, 1);
        // The swap closes this window: nothing of it is touched after.
        if (CGameMain* game = CGameMain::GetInstance())
            game->SwapMapScreen(kNextScript);
        return EStep::kLeft;
    }
    return EStep::kStay;
}

void CVillageLandingStage::StepBuilding()
{
    // The countdown starts on the first building tick the skip is offered.
    mSkipButton.Update(*this, kSkipLook);
    if (AllPartsAtHand())
        mSkipButton.Arm();
    mSkipButton.KeepCharge(mKeeper.Screen());
    if (mPartIndex < kPartCount)
        mCurrentPart = mScenario->HoverHighlightByName(kParts[mPartIndex], true);
    LendBoxPictureToHeldItem();
    TellWhereThePartsAreOnce();
}

void CVillageLandingStage::TellWhereThePartsAreOnce()
{
    CGameMain* game = CGameMain::GetInstance();
    if (mPartsLeftShown || !mCurrentPart || !game || game->FindInventoryItem(mCurrentPart->name))
        return;
    // The building stage's help box comes first: it waits while words are up.
    if (mScenario->mHelp && !mScenario->mHelp->shown && !game->IsHelpOff())
        return;
    mPartsLeftShown = TellWhereThePartsAre();
}

bool CVillageLandingStage::TellWhereThePartsAre()
{
    const TString places = VillageErrands::PlacesLeftSuffix();
    if (places.Length() == 0)
        return false;
    ShowLabelDialog(PartsLeftWords(places));
    return true;
}

TString CVillageLandingStage::PartsLeftWords(const TString& places) const
{
    // A part carried that must wait for the next one, still elsewhere: the
    // words say which goes on first, where the scene has words for it.
    if (mCurrentPart && !IsCarried(mCurrentPart->name) && IsLaterPartCarried()) {
        const TString first = "village_LS_" + mCurrentPart->name + "_first" + places;
        if (const CScenarioLabel* words = mScenario->FindLabel(first); words && words->textValue.Length() > 0)
            return first;
    }
    return "village_LS_parts_left" + places;
}

bool CVillageLandingStage::IsLaterPartCarried() const
{
    return std::any_of(std::begin(kParts) + std::min(mPartIndex + 1, kPartCount), std::end(kParts), IsCarried);
}

void CVillageLandingStage::SayWhatTheLaunchWaitsFor()
{
    // The next part is taken in hand from the inventory, or its way lies
    // through the places that still hold the parts.
    if (IsCarried(mCurrentPart->name))
        ShowLabelDialog(kTakeThePartWords, LabelText(TString("village_part_") + mCurrentPart->name));
    else
        TellWhereThePartsAre();
}

bool CVillageLandingStage::AllPartsAtHand() const
{
    CGameMain* game = CGameMain::GetInstance();
    return mScenario && game &&
           std::all_of(mScenario->mBoxItems.begin(), mScenario->mBoxItems.end(),
                       [game](const CGameItem* part) { return game->FindInventoryItem(part->name); });
}

bool CVillageLandingStage::IsOnSkipTwin(const TPoint& point)
{
    const TWindow* twin = FindChild(kSkipButtonDisabled);
    if (!twin || !(twin->GetFlags() & kWindowVisible))
        return false;
    TPoint onScreen = point;
    ToScreen(onScreen);
    return twin->GetScreenRect().Contains(onScreen);
}

bool CVillageLandingStage::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* held = game ? game->GetSelectedInventoryItem() : nullptr;
    if (!held) {
        const CGameItem* picked = mScenario->PickItemAt(point.x, point.y, nullptr);
        mScenario->ProcessClick();
        if (picked)
            return true;
    }
    const auto flyBack = [&] {
        if (held)
            game->ReturnItemToInventory(point.x, point.y);
    };
    if (IsBuildingOpen(true) && !mPartsPlaced && !AllPartsAtHand() && IsOnSkipTwin(point)) {
        flyBack();
        TellWhereThePartsAre();
        return true;
    }
    // Before the lodging is searched the launch takes none of her parts, and
    // a part brought to her says so.
    if (!IsBuildingOpen(true)) {
        flyBack();
        if (held && IsPart(held->name) && IsOnTheLaunch(point))
            AnswerWithWords(kLodgingFirstWords);
        return true;
    }
    CGameItem* hit = mScenario->UpdateItemHover(point.x, point.y);
    if (!hit && held && IsOnTheLaunch(point))
        hit = mCurrentPart;
    if (!hit) {
        flyBack();
        return true;
    }
    // With nothing in hand the launch says what she waits for.
    if (!held) {
        if (mCurrentPart && !mPartsPlaced)
            SayWhatTheLaunchWaitsFor();
        return true;
    }
    // Without a part to place, a carried item stays in hand.
    if (!mCurrentPart)
        return true;
    if (hit == mCurrentPart && hit->name == held->name) {
        PlacePart(*hit);
        SpendItem(*held);
        return true;
    }
    flyBack();
    // A part out of its turn: the words name the one that goes on first.
    if (IsPart(held->name))
        SayWhatTheLaunchWaitsFor();
    return true;
}

bool CVillageLandingStage::IsOnTheLaunch(const TPoint& point) const
{
    for (const char* name : kParts) {
        const CGameItem* part = mScenario->FindItem(name, -1);
        if (!part)
            continue;
        if (part->PlaceHolds(point))
            return true;
    }
    return false;
}

void CVillageLandingStage::PlacePart(CGameItem& part)
{
    part.state = kPlacedState;
    // Shown on the boat from now on.
    part.inScene = 1;
    mScenario->ResetItem(&part);
    ++mPartIndex;
    if (mScenario->mBoxItems.empty())
        PartsPlaced();
    mScenario->PlaySound(kPlaceSound, false);
}

void CVillageLandingStage::PartsPlaced()
{
    WriteKey(ProgressKey::VillageLandingStagePushBackFinished, 1);
    mPartsPlaced = true;
    mFinishedBoatTicksLeft = kFinishedBoatTicks;
    // The boat stands built in view a while: its skip is grey all that time.
    mSkipButton.Retire(mKeeper.Screen());
    mSkipButton.Update(*this, kSkipLook);
}

void CVillageLandingStage::SkipGame()
{
    if ((HasGameState() && !IsKeySet(ProgressKey::VillagePHFinished)) || !mScenario || mScenario->mBoxItems.empty() ||
        !AllPartsAtHand())
        return;
    const std::vector<CGameItem*> parts = mScenario->mBoxItems;
    for (CGameItem* part : parts) {
        part->state = kPlacedState;
        part->inScene = 1;
        mScenario->ResetItem(part);
        SpendItem(part->name.CStr());
    }
    PartsPlaced();
}

void CVillageLandingStage::Draw()
{
    if (IsKeySet(ProgressKey::VillageLandingStageFinished)) {
        DropScenario();
        return;
    }
    CLocationSceneWindow::Draw();
}

void CVillageLandingStage::DrawUnderItems(int32_t layer)
{
    if (layer != 0)
        return;
    int32_t index = 0;
    for (const auto& record : mScenario->mSpecialSprites) {
        if (!record->animated)
            continue;
        if (index == kWaterPictures)
            break;
        if (const TAnimatedSpritePtr& sprite = record->animSprite; sprite && index < kWaterStrips)
            DrawWithSpec(*sprite, TopLeftSpec(sprite->GetTexture(), WaterOffset(index), kWaterTop));
        else if (sprite)
            sprite->Draw(IdentitySpec(), -1);
        ++index;
    }
}
