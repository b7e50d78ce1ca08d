#include "game/scenes/house/ProfSafeWindow.h"

#include <algorithm>

#include "core/base/Log.h"
#include "core/runtime/GameState.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneText.h"
#include "game/shell/GameMain.h"

namespace {

constexpr int32_t kScreenId = ScreenId(EScreen::ProfSafe);
constexpr int32_t kOpeningTicks = 101;
constexpr const char* kNoteItem = "profsafecetli";
// The words of the letter burnt once its numbers have opened the safe.
constexpr const char* kNoteBurntWords = "letter_burnt";
constexpr const char* kLockInAnim = "e01";
// Where the lock-in sparkle plays over each dial.
const TPoint kLockInPoints[SafeDials::kDialCount] = {TPoint(495, 140), TPoint(300, 500), TPoint(690, 500)};
constexpr const char* kDialTargets[SafeDials::kDialCount] = {"t0", "t10", "t20"};
const CPuzzleSceneWindow::TBoardKeys kBoardKeys{ProgressKey::Prof_safe_save, ProgressKey::Prof_safe_dials};

}  // namespace

TWindow* CProfSafeWindow::Create() { return new CProfSafeWindow; }

TClassId CProfSafeWindow::ClassId() { return ClassIdOf(&CProfSafeWindow::Create); }

CProfSafeWindow::CProfSafeWindow() : CPuzzleSceneWindow({kScreenId, "SkipProfSafe", "ProfSafe", {kBackgroundLayer}}) {}

CProfSafeWindow::~CProfSafeWindow()
{
    // A safe left unfinished keeps its scene: its items stay as found. A
    // safe a preload built never owned the scene it found.
    KeepScenarioUntil(ProgressKey::ProfSafeFinished);
    KeepBoard();
}

TBoardTexts CProfSafeWindow::BoardTexts() const
{
    // The dials as the player left them come back on the next visit, a
    // close of the game included, until the door is open.
    if (!mDialsLaid)
        return {};
    return BoardKeptUntilFinished(kBoardKeys, IsKeySet(ProgressKey::ProfSafeOpened), mDials.KeptText());
}

void CProfSafeWindow::InitPuzzle(TWindowStyle&)
{
    mDials = SafeDials();
    mOpeningTicks = 0;
    mOpened = ReadFlag(ProgressKey::ProfSafeOpened);
    mMissingDialLogged = false;
    SelectPreviousScenario();
    CGameMain* game = CGameMain::GetInstance();
    if (mOpened)
        mDials.Solve();
    else
        RestoreBoard(kBoardKeys, [this](const TString& text) { return mDials.RestoreKept(text); });
    mDialsLaid = true;
    if (mOpened && game && !BuiltInPreload())
        game->SetHintAllowed(true);
    if (!mScenario)
        return;
    mScenario->mItemHuntActive = mOpened;
    mScenario->StopSpecialAnim(kLockInAnim, 0);
}

void CProfSafeWindow::PostCreate(TWindowStyle& style)
{
    CPuzzleSceneWindow::PostCreate(style);
    ShowChild("CloseSafeWindow", mOpened);
}

void CProfSafeWindow::ShowChild(const char* name, bool shown) { SetShown(FindChild(name), shown); }

bool CProfSafeWindow::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    if (mOpened) {
        CSceneWindow::OnMouseUp(point);
        CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
        if (place && place->action == "open") {
            ShowSystemCursor();
            mScenario->PlaySound("useplace", false);
            RunSceneText("DisplayDialog{'" + place->target + "'}");
        }
        return true;
    }
    if (mDials.IsSolved())
        return true;
    const CSpecialSprite* hit = mScenario->HitTestSprites(point.x, point.y, -1);
    if (!hit)
        return true;
    for (int32_t dial = 0; dial < SafeDials::kDialCount; ++dial)
        if (hit->name == kDialTargets[dial])
            TurnDial(dial);
    ArmSkip();
    return true;
}

void CProfSafeWindow::TurnDial(int32_t dial)
{
    if (mDials.IsLocked(dial))
        return;
    mScenario->PlaySound("zar_teker", false);
    if (mDials.Click(dial) != SafeDials::ETurn::kLocked)
        return;
    mScenario->SetSpecialAnimOffset(kLockInAnim, kLockInPoints[dial].x, kLockInPoints[dial].y);
    mScenario->PlaySpecialAnim(kLockInAnim, 0);
    mScenario->PlaySound("zar_nyit", false);
}

bool CProfSafeWindow::OnMouseMove(const TPoint& point)
{
    CPuzzleSceneWindow::OnMouseMove(point);
    if (mScenario)
        mScenario->HitTestPlaces(point.x, point.y);
    return true;
}

void CProfSafeWindow::SkipGame()
{
    if (mOpened || mDials.IsSolved())
        return;
    mDials.Solve();
}

CSceneWindow::EStep CProfSafeWindow::StepPuzzle()
{
    if (mOpened)
        return StepHunt();
    if (mDials.IsSolved())
        StepOpening();
    return EStep::kStay;
}

void CProfSafeWindow::StepOpening()
{
    if (mOpeningTicks < kOpeningTicks) {
        if (mOpeningTicks == 0) {
            // The note's combination opened the safe: it goes as the safe is
            // kept open, and the door's swing only shows it.
            SpendItem(kNoteItem, {{ProgressKey::ProfSafeOpened, 1}});
            // Kept now, said once the door has swung open.
            KeepWordsForLater(kNoteBurntWords);
            mScenario->PlaySound("zar_nyit", false);
        }
        ++mOpeningTicks;
        ShowChild("SkipProfSafeLock", false);
        ShowChild("SkipProfSafeDisabled", false);
        return;
    }
    ShowChild("CloseSafeWindow", true);
    ShowWordsKeptUntilRead(kNoteBurntWords);
    mOpened = true;
    mScenario->mItemHuntActive = true;
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetHintAllowed(true);
}

CSceneWindow::EStep CProfSafeWindow::StepHunt()
{
    // The dials are done with: no skip on the open safe.
    ShowChild("SkipProfSafe", false);
    ShowChild("SkipProfSafeDisabled", false);
    ShowChild("SkipProfSafeLock", false);
    if (RemainingItems() > 0 || IsFlightRunning())
        return EStep::kStay;
    // The comic shows until read; the safe is left on the tick after.
    if (ReadFlag(ProgressKey::ProfSafeFinished))
        return LeaveScreen(TString::Format("GoToScreen(%d)", ScreenId(EScreen::ProfHause)));
    ShowWordsUntilRead(ProgressKey::ProfSafeFinished, "comicswindow");
    return EStep::kStay;
}

void CProfSafeWindow::DrawContent()
{
    // The item list names what lies inside: it shows once the door is open.
    if (CGameMain* game = CGameMain::GetInstance(); game && mScenario)
        game->SetMiniGameMode(!mOpened);
    if (mOpened) {
        CSceneWindow::DrawContent();
    } else {
        CPuzzleSceneWindow::DrawContent();
        if (mScenario) {
            if (mScenario->mSpriteRoot)
                mScenario->mSpriteRoot->Draw(IdentitySpec(), -1);
            DrawDials();
            mScenario->DrawSpecialAnims(0);
        }
    }
    // The win test runs here, so the safe counts as solved on the frame
    // after the last dial locked in.
    if (mScenario && !mDials.IsSolved())
        mDials.Check();
}

void CProfSafeWindow::DrawDials()
{
    const size_t count = mScenario->mSpecialSprites.size();
    for (int32_t dial = 0; dial < SafeDials::kDialCount; ++dial) {
        const size_t index = size_t(mDials.Value(dial));
        if (index >= count) {
            if (!mMissingDialLogged)
                TraceLog("CProfSafeWindow: no sprite %zu for dial %d among the scene's %zu", index, dial, count);
            mMissingDialLogged = true;
            continue;
        }
        if (const TSpritePtr& sprite = mScenario->mSpecialSprites[index]->sprite)
            sprite->Draw(IdentitySpec(), -1);
    }
}
