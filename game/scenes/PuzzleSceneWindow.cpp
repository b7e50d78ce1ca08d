#include "game/scenes/PuzzleSceneWindow.h"

#include "core/base/Vector.h"
#include "core/runtime/GameState.h"
#include "game/overlay/MiniGameMenu.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"

TClassId CPuzzleSceneWindow::ClassId() { return ClassIdOf(&CPuzzleSceneWindow::ClassId); }

CPuzzleSceneWindow::CPuzzleSceneWindow(const TSetup& setup)
    : mScreenId(setup.screenId), mTickMs(setup.tickMs), mLoopsBackground(setup.loopsBackground),
      mSkipButtonName(TString("Skip") + setup.skipWord), mLayerKeys(setup.layers),
      mSkip(setup.skipFunction, [this] { SkipGame(); })
{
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
    StartSceneTimer(mTickMs);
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
        mSkip.Hook(*mScenario);
        if (mLoopsBackground)
            mScenario->PlaySound("bgeff", true);
    }
    InitPuzzle(style);
    mSkipButton.Reset();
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

bool CPuzzleSceneWindow::OnTimer()
{
    UpdateSkipButton();
    if (!mScenario)
        return true;
    if (StepPuzzle() == EStep::kLeft)
        return true;
    return mScenario->Update();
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
