#include "game/scenes/PuzzleSceneWindow.h"

#include "core/base/Vector.h"
#include "core/runtime/GameState.h"
#include "core/windows/WindowFlags.h"
#include "game/overlay/MiniGameMenu.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ParticleOverlay.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

namespace {

constexpr int32_t kSkipDelayTicks = 192;

}  // namespace

TClassId CPuzzleSceneWindow::ClassId() { return ClassIdOf(&CPuzzleSceneWindow::ClassId); }

CPuzzleSceneWindow::CPuzzleSceneWindow(const TSetup& setup)
    : mScreenId(setup.screenId), mSkipFunction(setup.skipFunction), mSkipButtonName(TString("Skip") + setup.skipWord),
      mLayerKeys(setup.layers)
{
    BindSkipFunction();
    if (CGameMain* game = CGameMain::GetInstance())
        game->StopScenarioSounds();
}

CPuzzleSceneWindow::~CPuzzleSceneWindow()
{
    StopTimer();
    TGameState* state = TGameState::GetInstance();
    if (state && mSaveKey.Length() > 0) {
        for (const TItemStateList& list : mItemStates)
            state->SetState(list.key, EncodeItemStates(list.records));
        state->SetStateInt(mSaveKey, 1);
    }
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    // Look the hooks up afresh: the scenario this window had may be gone.
    for (size_t i = 0; i < game->GetScenarioCount(); ++i) {
        CGameScenario* scenario = game->GetScenario(i);
        if (scenario->mSkipContext == this) {
            scenario->mSkipCallback = nullptr;
            scenario->mSkipContext = nullptr;
        }
    }
    if (!mKeepsScenario && mScenario)
        DeleteScenario(mScenarioId);
}

void CPuzzleSceneWindow::KeepItemStates(const char* saveKey, std::initializer_list<const char*> keys)
{
    mSaveKey = saveKey;
    mItemStates.clear();
    for (const char* key : keys)
        mItemStates.push_back({key, {}});
}

void CPuzzleSceneWindow::Init(TWindowStyle& style)
{
    StartSceneTimer();
    for (TItemStateList& list : mItemStates)
        list.records.clear();
    CGameMain* game = CGameMain::GetInstance();
    if (game)
        game->SetActualScreen(mScreenId);
    mBuiltInPreload = game && game->IsBusy();
    TWindow::Init(style);
    mSpriteRoot = TSprite::Create(0);
    mLayerSprites.clear();
    for (const TImageLayerKeys& keys : mLayerKeys)
        mLayerSprites.push_back(MakeImageLayer(style, keys));
    if (LoadScenario(style)) {
        mScenarioId = mScenario->mId;
        mScenario->mSkipCallback = &CPuzzleSceneWindow::SkipHook;
        mScenario->mSkipContext = this;
        mScenario->PlaySound("bgeff", true);
    }
    InitPuzzle(style);
    mSkipCountdown = 0;
    mSkipArmed = false;
    TGameState* state = TGameState::GetInstance();
    if (!state || mSaveKey.Length() == 0 || state->GetState(mSaveKey) != "1")
        return;
    for (TItemStateList& list : mItemStates)
        DecodeItemStates(state->GetState(list.key), list.records);
}

void CPuzzleSceneWindow::PostCreate(TWindowStyle& style)
{
    CSceneWindow::PostCreate(style);
    UpdateSkipButton();
}

void CPuzzleSceneWindow::SkipHook(void* window)
{
    if (window)
        static_cast<CPuzzleSceneWindow*>(window)->SkipGame();
}

bool CPuzzleSceneWindow::OnTimer()
{
    UpdateSkipButton();
    if (!mScenario)
        return true;
    if (StepPuzzle() == EStep::kLeft)
        return true;
    return mScenario->Update();
}

void CPuzzleSceneWindow::SetShown(TWindow* window, bool shown)
{
    if (window)
        window->SetFlags(shown ? window->GetFlags() | kWindowVisible : window->GetFlags() & ~kWindowVisible);
}

void CPuzzleSceneWindow::UpdateSkipButton() { UpdateSkipButtonIn(*this, mSkipButtonName, TVec2(-45.0f, -20.0f)); }

void CPuzzleSceneWindow::UpdateBarSkipButton()
{
    CGameMain* game = CGameMain::GetInstance();
    TWindow* holder = this;
    if (CMiniGameMenu* bar = game ? game->GetMiniGameBar() : nullptr)
        holder = bar;
    UpdateSkipButtonIn(*holder, "SkipBtn", kSkipFlashFromCorner);
}

void CPuzzleSceneWindow::UpdateSkipButtonIn(TWindow& holder, const TString& buttonName, const TVec2& flashFromCorner)
{
    TWindow* button = holder.FindChild(buttonName);
    TWindow* disabled = holder.FindChild(buttonName + "Disabled");
    if (!mSkipArmed) {
        mSkipCountdown = kSkipDelayTicks;
        SetShown(button, false);
        SetShown(disabled, true);
        return;
    }
    if (mSkipCountdown > 0 && --mSkipCountdown == 0) {
        IParticleOverlay* overlay = IParticleOverlay::GetInstance();
        if (overlay && button) {
            const TRect rect = button->GetScreenRect();
            overlay->DoAnim(TVec2(float(rect.right), float(rect.bottom)) + flashFromCorner);
        }
    }
    if (mSkipCountdown <= 0) {
        SetShown(button, true);
        SetShown(disabled, false);
    }
}

bool CPuzzleSceneWindow::OnMouseMove(const TPoint& point)
{
    mLastMousePoint = point;
    return true;
}

void CPuzzleSceneWindow::DrawContent()
{
    if (mSpriteRoot)
        mSpriteRoot->Draw(IdentitySpec(), -1);
    for (const TSpritePtr& sprite : mLayerSprites)
        if (sprite)
            sprite->Draw(IdentitySpec(), -1);
}
