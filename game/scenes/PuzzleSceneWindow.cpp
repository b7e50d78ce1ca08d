#include "game/scenes/PuzzleSceneWindow.h"

#include "core/base/Log.h"
#include "core/base/Vector.h"
#include "core/runtime/GameState.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/widgets/Text.h"
#include "game/overlay/MiniGameMenu.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"

TClassId CPuzzleSceneWindow::ClassId() { return ClassIdOf(&CPuzzleSceneWindow::ClassId); }

namespace {

TSkipButton::TLook SkipLookOf(const CPuzzleSceneWindow::TSetup& setup)
{
    const TString button = TString("Skip") + setup.skipWord;
    return {button, setup.skipTwin ? TString(setup.skipTwin) : button + "Disabled", setup.skipFlashFromCorner,
            setup.skipEnd};
}

}  // namespace

CPuzzleSceneWindow::CPuzzleSceneWindow(const TSetup& setup)
    : mScreenId(setup.screenId), mTickMs(setup.tickMs), mSkipLook(SkipLookOf(setup)), mSolvedKey(setup.solvedKey),
      mTaskLine(setup.taskLine), mTaskLineSaysDone(setup.taskLineSaysDone),
      mStepBeforeSkipButton(setup.stepBeforeSkipButton), mLoopsBackground(setup.loopsBackground),
      mLayerKeys(setup.layers), mSkipButton(setup.skipWaitTicks), mKeeper([this] { KeepBoard(); }),
      mSkip(setup.skipFunction, [this] {
          if (!IsSkipOffered())
              return;
          SkipGame();
          RetireSkipIfDone();
      })
{
    if (CGameMain* game = CGameMain::GetInstance())
        game->StopScenarioSounds();
}

CPuzzleSceneWindow::~CPuzzleSceneWindow()
{
    StopTimer();
    // Left by any way, the puzzle gives what the player held back to its
    // bar: a hand kept over the main menu would hide the item from the bar
    // on the way back.
    CGameMain* game = CGameMain::GetInstance();
    if (game && !mBuiltInPreload) {
        game->SetSelectedInventoryIndex(-1);
        game->SetSelectedMiniInventoryIndex(-1);
    }
    // The lists are the kit's own board: the puzzle's is written already.
    KeepBoard();
    mKeeper.Leave();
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

TBoardTexts CPuzzleSceneWindow::KeptTexts() const
{
    TBoardTexts texts = BoardTexts();
    if (mSaveKey.Length() > 0) {
        for (const TItemStateList& list : mItemStates)
            texts.emplace_back(list.key.CStr(), EncodeItemStates(list.records));
        texts.emplace_back(mSaveKey.CStr(), "1");
    }
    return texts;
}

void CPuzzleSceneWindow::KeepBoard()
{
    // A move that did the task between two ticks (the close may follow it
    // at once) leaves the skip no charge, as it leaves the board done. The
    // task is told from the scene, which may be gone before a window that no
    // longer keeps its screen.
    if (mKeeper.Keeps() && LiveScenario())
        RetireSkipIfDone();
    mKeeper.Keep(KeptTexts());
    mSkipButton.KeepCharge(mKeeper.Screen());
}

std::set<std::string> CPuzzleSceneWindow::BoardKeys() const
{
    std::set<std::string> keys;
    for (const auto& [key, text] : KeptTexts())
        keys.insert(key);
    return keys;
}

bool CPuzzleSceneWindow::RestoreBoard(const TBoardKeys& keys, const std::function<bool(const TString&)>& take)
{
    TGameState* state = TGameState::GetInstance();
    if (!state || !ReadFlag(keys.saveKey))
        return false;
    const TString text = state->GetState(keys.textKey);
    if (text.Length() == 0)
        return false;
    if (take(text))
        return true;
    // The text kept goes with the line, so that each board that does not fit
    // is told rather than counted as the same line said again.
    TraceLog("The board kept in %s does not fit the puzzle; it is dealt afresh (it held \"%.80s\")", keys.textKey,
             text.CStr());
    return false;
}

TBoardTexts CPuzzleSceneWindow::BoardKept(const TBoardKeys& keys, const TString& text)
{
    return {{keys.textKey, text}, {keys.saveKey, "1"}};
}

TBoardTexts CPuzzleSceneWindow::BoardForgotten(const TBoardKeys& keys)
{
    return {{keys.textKey, ""}, {keys.saveKey, "0"}};
}

TBoardTexts CPuzzleSceneWindow::BoardKeptUntilFinished(const TBoardKeys& keys, bool finished, const TString& text)
{
    return finished ? BoardForgotten(keys) : BoardKept(keys, text);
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
    // Before the board is read: a window of the screen still standing
    // writes its own first.
    if (!mBuiltInPreload)
        mKeeper.TakeOver(mScreenId);
    mLastWordsDue = false;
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
    mSkipButton.Reset();
    InitPuzzle(style);
    if (IsTaskDone())
        mSkipButton.Retire(mKeeper.Screen());
    else if (IsSkipOffered())
        mSkipButton.TakeKeptCharge(mScreenId);
    TGameState* state = TGameState::GetInstance();
    if (!state || mSaveKey.Length() == 0 || !ReadFlag(mSaveKey.CStr()))
        return;
    for (TItemStateList& list : mItemStates)
        DecodeItemStates(state->GetState(list.key), list.records);
}

void CPuzzleSceneWindow::PostCreate(TWindowStyle& style)
{
    CSceneWindow::PostCreate(style);
    // A countdown that Init started loses no tick to the first frame.
    if (IsSkipArmed())
        TSkipButton::ShowTwin(*this, mSkipLook);
    else
        UpdateSkipButton();
    ShowTaskLine();
}

bool CPuzzleSceneWindow::OnTimer()
{
    KeepBoard();
    if (!mStepBeforeSkipButton)
        UpdateSkipButton();
    if (!mScenario || SaysWordsLeftUnread())
        return true;
    if (mLastWordsDue) {
        mLastWordsDue = false;
        SayLastWords();
    }
    const EStep step = StepPuzzle();
    if (step == EStep::kLeft)
        return true;
    // The step that solves the puzzle often opens its last words, which
    // stop this timer: the skip goes grey, and the line says it is done,
    // before they show.
    RetireSkipIfDone();
    ShowTaskLine();
    if (step == EStep::kEnded)
        return true;
    if (mStepBeforeSkipButton)
        UpdateSkipButton();
    return mScenario->Update();
}

void CPuzzleSceneWindow::ArmSkip()
{
    if (IsSkipOffered())
        mSkipButton.Arm();
}

void CPuzzleSceneWindow::UpdateSkipButton() { UpdateSkipButtonIn(*this, mSkipLook); }

void CPuzzleSceneWindow::UpdateSkipButtonIn(TWindow& holder, const TSkipButton::TLook& look)
{
    mSkipButton.Update(holder, look);
    mSkipButton.KeepCharge(mKeeper.Screen());
}

bool CPuzzleSceneWindow::IsPuzzleSolved() const { return mSolvedKey && ReadFlag(mSolvedKey); }

void CPuzzleSceneWindow::RetireSkipIfDone()
{
    if (mSkipButton.IsRetired() || !IsTaskDone())
        return;
    mSkipButton.Retire(mKeeper.Screen());
    UpdateSkipButton();
}

CSceneWindow::EStep CPuzzleSceneWindow::LeaveScreen(const TString& text)
{
    RetireSkipIfDone();
    return CSceneWindow::LeaveScreen(text);
}

void CPuzzleSceneWindow::ShowTaskLine()
{
    // The line may lie over the mini-game bar, beside the window.
    TWindow* screen = GetParentModal();
    TWindow* line = mTaskLine ? (screen ? screen : this)->FindChild("task") : nullptr;
    if (!line || !line->IsKindOf(TText::ClassId()))
        return;
    const bool solved = IsPuzzleSolved();
    SetShown(line, !solved || mTaskLineSaysDone);
    static_cast<TText*>(line)->SetText(
        LabelText(solved && mTaskLineSaysDone ? TString(mTaskLine) + "_done" : TString(mTaskLine)));
}

void CPuzzleSceneWindow::UpdateBarSkipButton()
{
    CGameMain* game = CGameMain::GetInstance();
    TWindow* holder = this;
    if (CMiniGameMenu* bar = game ? game->GetMiniGameBar() : nullptr)
        holder = bar;
    UpdateSkipButtonIn(*holder, {"SkipBtn", "SkipBtnDisabled"});
}

void CPuzzleSceneWindow::SelectPreviousScenario() const
{
    // A window a preload builds leaves the scene on screen its settings.
    if (CGameMain* game = CGameMain::GetInstance(); game && mScenario && !mBuiltInPreload)
        game->SelectScenario(mScenario->mPrevScenario);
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
