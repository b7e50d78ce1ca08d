#include "game/scenes/museum/FerrandArm.h"

#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/shell/GameMain.h"

namespace {

constexpr int32_t kScreenId = ScreenId(EScreen::FerrandArm);
constexpr int32_t kShowcaseScenario = ScreenId(EScreen::FerrandShow);
constexpr const char* kCupLabel = "inventory_item_sucker";
constexpr const char* kCutterLabel = "inventory_item_uvegvago";
constexpr const char* kNoItemComic = "no_item_found_comics";
constexpr const char* kCloseButton = "CloseArmWindow";
constexpr const char* kSkipButton = "SkipFerrandArm";
constexpr const char* kSkipButtonDisabled = "SkipFerrandArmDisabled";
constexpr const char* kDarkRoomScript = "scripts/darkroom.lua";
constexpr const char* kGlassOpenedWords = "ferrandarm_glass_opened";
constexpr int32_t kClosedGlassLayer = 1;
constexpr int32_t kOpenGlassLayer = 2;
// Where the glass breaks open, and where the skip puts out the places' lights.
const TPoint kGlassEffectPoint(649, 368);
const TPoint kSkipLightsPoint(411, 96);

bool IsEffectRunning(const char* name)
{
    IParticleOverlay* overlay = IParticleOverlay::GetInstance();
    return overlay && overlay->IsFxRunning(name);
}

// A picked item or a tool sent back is still on its way.
bool IsItemFlying() { return IsEffectRunning("RunningParticle") || IsEffectRunning("PickParticle"); }

void ShowLayer(CGameScenario& scenario, int32_t number, bool shown)
{
    if (CBgLayer* layer = scenario.GetBgLayer(number); layer && layer->sprite)
        layer->sprite->SetVisible(shown);
}

}  // namespace

TWindow* CFerrandArm::Create() { return new CFerrandArm; }

TClassId CFerrandArm::ClassId() { return ClassIdOf(&CFerrandArm::Create); }

CFerrandArm::CFerrandArm()
    : CPuzzleSceneWindow({.screenId = kScreenId,
                          .skipFunction = "SkipFerrandArm",
                          .skipWord = "FerrandArm",
                          .layers = {kBackgroundLayer},
                          .stepBeforeSkipButton = true})
{}

CFerrandArm::~CFerrandArm()
{
    StopScene();
    // Unfinished, the arm keeps its scene: the cup stays on the glass.
    KeepScenarioUntil(ProgressKey::FerrandArmFinished);
    if (!mKeepsScenario)
        DeleteScenario(kShowcaseScenario);
}

bool CFerrandArm::IsGlassOpen()
{
    if (ReadFlag(ProgressKey::FerrandArmGlassOpened))
        return true;
    // The cutter leaves the inventory only as it opens the glass, and is
    // used only once the cup is on it.
    CGameMain* game = CGameMain::GetInstance();
    return game && ReadFlag(ProgressKey::GlassSuckerPut) && !game->FindInventoryItem(kCutterItem);
}

TString CFerrandArm::ToolName(const char* label, const char* name) const
{
    const CScenarioLabel* named = mScenario->FindLabel(label);
    return named && named->textValue.Length() > 0 ? named->textValue : TString(name);
}

void CFerrandArm::InitPuzzle(TWindowStyle&)
{
    mStartShown = false;
    mCupPlaced = false;
    mGlassOpened = false;
    mOpeningDone = false;
    mWrongToolUsed = false;
    mLeft = false;
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMiniGameMode(false);
    ShowSystemCursor();
    if (!mScenario)
        return;
    mCupName = ToolName(kCupLabel, kCupItem);
    mCutterName = ToolName(kCutterLabel, kCutterItem);
    // A game saved before the cutter's going and the glass's opening were
    // kept together is given the glass its cutter opened.
    if (HasGameState() && IsGlassOpen() && !IsKeySet(ProgressKey::FerrandArmGlassOpened)) {
        WriteKey(ProgressKey::FerrandArmGlassOpened, 1);
        WriteKey(ProgressKey::GlassSuckerPut, 0);
    }
    // The opening's effects are not played again; words it left unread
    // come on the first tick.
    mGlassOpened = mOpeningDone = IsKeySet(ProgressKey::FerrandArmGlassOpened);
    mCupPlaced = mGlassOpened || IsKeySet(ProgressKey::GlassSuckerPut);
    // The cup shows on the shut glass; it went with the pane.
    CGameItem* onGlass = mScenario->FindItem(mCupName, -1);
    if (onGlass && mCupPlaced && !mGlassOpened)
        onGlass->inScene = 1;
    mStartShown = IsKeySet(ProgressKey::FerrandArmStartDlg);
    ShowOpenGlass(mGlassOpened);
}

void CFerrandArm::ShowOpenGlass(bool open)
{
    if (mScenario->mBgLayers.size() <= size_t(kOpenGlassLayer))
        return;
    ShowLayer(*mScenario, kClosedGlassLayer, !open);
    ShowLayer(*mScenario, kOpenGlassLayer, open);
}

bool CFerrandArm::HasBothTools() const { return IsCarried(mCupName) && IsCarried(mCutterName); }

const TString& CFerrandArm::WantedTool() const { return mCupPlaced ? mCutterName : mCupName; }

bool CFerrandArm::OnMouseMove(const TPoint& point)
{
    if (!mScenario)
        return true;
    mScenario->mMousePos = point;
    CGameMain* game = CGameMain::GetInstance();
    if (mGlassOpened || !game || !game->GetSelectedInventoryItem())
        return true;
    if (mCupPlaced)
        mScenario->HitTestPlaces(point.x, point.y);
    mScenario->UpdateItemHover(point.x, point.y);
    return true;
}

bool CFerrandArm::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    if (mGlassOpened) {
        if (mOpeningDone)
            mScenario->PickItemAt(point.x, point.y, nullptr);
        mScenario->ProcessClick();
        return true;
    }
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* held = game ? game->GetSelectedInventoryItem() : nullptr;
    if (held)
        UseTool(*held, point);
    else if (mScenario->HitTestNamedPlace(point.x, point.y, ""))
        AnswerWithWords(kNoItemComic);
    mScenario->ProcessClick();
    return true;
}

void CFerrandArm::UseTool(CGameItem& held, const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    if (held.name != WantedTool()) {
        game->ReturnItemToInventory(point.x, point.y);
        mWrongToolUsed = true;
        // No box item named "" exists: every one stops pulsing.
        mScenario->HoverHighlightByName(TString(), false);
        ClearPlaceLights(point);
        return;
    }
    if (!mCupPlaced) {
        // Clicked anywhere on the glass, the cup goes onto its mark there.
        const CGameItem* box = mScenario->UpdateItemHover(point.x, point.y);
        if ((box && box->name == held.name) || mScenario->HitTestNamedPlace(point.x, point.y, ""))
            PlaceCup(held);
        else
            game->ReturnItemToInventory(point.x, point.y);
    } else if (mScenario->HitTestNamedPlace(point.x, point.y, "")) {
        OpenGlass(point);
    } else {
        game->ReturnItemToInventory(point.x, point.y);
    }
}

void CFerrandArm::PlaceCup(CGameItem& cup)
{
    mCupPlaced = true;
    if (CGameItem* onGlass = mScenario->FindItem(cup.name, -1))
        onGlass->inScene = 1;
    mScenario->PlaySound("putsucker", false);
    SpendItem(cup, {{ProgressKey::GlassSuckerPut, 1}});
}

void CFerrandArm::ClearPlaceLights(const TPoint& point)
{
    for (const char* action : {"play", "glow"}) {
        if (CUseablePlace* place = mScenario->HitTestNamedPlace(point.x, point.y, action)) {
            place->hover = false;
            place->playHover = false;
            place->glowing = false;
        }
    }
}

void CFerrandArm::OpenGlass(const TPoint& point)
{
    // The glass is open for good as the cutter goes (with the cup, when the
    // skip finds it carried), its words due: the effects only show it.
    KeepWordsForLater(kGlassOpenedWords);
    SpendItem(mCupName.CStr());
    SpendItem(mCutterName.CStr(), {{ProgressKey::FerrandArmGlassOpened, 1}, {ProgressKey::GlassSuckerPut, 0}});
    mGlassOpened = true;
    ShowOpenGlass(true);
    // The cup goes with the pane.
    if (CGameItem* onGlass = mScenario->FindItem(mCupName, -1)) {
        onGlass->state = CGameItem::kStateUnlisted;
        onGlass->inScene = 0;
    }
    ClearPlaceLights(point);
    StartEffect("GlassScretchParticle", kGlassEffectPoint);
    StartEffect("OpenGlassParticle", kGlassEffectPoint);
}

void CFerrandArm::SkipGame()
{
    if (mGlassOpened || !mScenario)
        return;
    mCupPlaced = true;
    mScenario->PlaySound("putsucker", false);
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetSelectedInventoryIndex(-1);
    OpenGlass(kSkipLightsPoint);
}

CSceneWindow::EStep CFerrandArm::StepPuzzle()
{
    if (mLeft)
        return EStep::kLeft;
    if (!mStartShown) {
        mStartShown = true;
        ShowWordsUntilRead(ProgressKey::FerrandArmStartDlg, "ferrandarm_start");
    } else if (mGlassOpened && !mOpeningDone) {
        if (!IsEffectRunning("OpenGlassParticle")) {
            mOpeningDone = true;
            ShowWordsKeptUntilRead(kGlassOpenedWords);
        }
    } else if (mGlassOpened && RemainingItems() <= 0 && !IsItemFlying()) {
        WriteKey(ProgressKey::FerrandArmFinished, 1);
        // The swap may close this window at once: it runs once, and nothing
        // of the window is touched after it.
        mLeft = true;
        if (CGameMain* game = CGameMain::GetInstance())
            game->SwapMapScreen(kDarkRoomScript);
        return EStep::kLeft;
    }
    if (mWrongToolUsed && !IsItemFlying()) {
        mWrongToolUsed = false;
        // With the cup on the pane, only the cutter is still wanted; a pane
        // opened while the wrong thing flew back wants nothing more.
        if (!mGlassOpened)
            AnswerWithWords(mCupPlaced ? "no_correct_item_to_use_cup_on" : "no_correct_item_to_use");
    }
    if (mGlassOpened)
        return EStep::kStay;
    // No hint points into the glass while it is shut.
    mScenario->mItemHuntActive = false;
    LendBoxPictureToHeldItem();
    return EStep::kStay;
}

void CFerrandArm::UpdateSkipButton()
{
    TWindow* close = FindChild(kCloseButton);
    TWindow* skip = FindChild(kSkipButton);
    TWindow* skipDisabled = FindChild(kSkipButtonDisabled);
    if (mGlassOpened) {
        SetShown(close, false);
        SetShown(skip, false);
        SetShown(skipDisabled, false);
        if (mScenario)
            mScenario->mItemHuntActive = true;
        return;
    }
    if (!HasBothTools()) {
        SetShown(close, true);
        SetShown(skip, false);
        SetShown(skipDisabled, false);
        return;
    }
    // The countdown starts on the tick both tools are first seen, or goes on
    // as far as it had run.
    SetShown(close, false);
    UpdateSkipButtonIn(*this, SkipLook());
    ArmSkip();
}

void CFerrandArm::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    CSceneWindow::DrawContent();
}
