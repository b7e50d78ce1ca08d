#include "game/scenes/house/ProfBagWindow.h"

#include "core/base/Log.h"
#include "core/runtime/GameState.h"
#include "core/runtime/Platform.h"
#include "core/windows/WindowFlags.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/SceneText.h"
#include "game/shell/GameMain.h"

namespace {

constexpr const char* kOpenedFlag = "openedBag";
constexpr const char* kNote = "bagcetli";
// The item whose action names the museum's scale tells of it.
constexpr int32_t kScaleInfoState = 5;
constexpr const char* kScaleInfoMark = "'museumScale'";
// Entry 4 * digit + wheel shows the digit on the wheel; after them come the
// open wheels, top wheel first.
constexpr size_t kFirstOpenEntry = 4 * BagWheels::kDigits;
// The tick of the opening from which each wheel, lowest first, shows open.
constexpr int32_t kOpenFrom[BagWheels::kWheels] = {100, 75, 50, 25};

const CPuzzleSceneWindow::TBoardKeys kBoardKeys{ProgressKey::Prof_bag_save, ProgressKey::Prof_bag_wheels};

// Digits 0 to 8, drawn only when a bag is first laid out, so that the
// platform's random numbers of a game that never opens the bag stay as
// they were.
BagWheels::TValues DealtWheels()
{
    BagWheels::TValues wheels{};
    if (TPlatform* platform = TPlatform::GetInstance())
        for (int32_t& wheel : wheels)
            wheel = int32_t(platform->Rand() / 4294967296.0 * (BagWheels::kDigits - 1));
    return wheels;
}

void Hide(TWindow* window)
{
    if (window)
        window->SetFlags(window->GetFlags() & ~kWindowVisible);
}

}  // namespace

TWindow* CProfBagWindow::Create() { return new CProfBagWindow; }

TClassId CProfBagWindow::ClassId() { return ClassIdOf(&CProfBagWindow::Create); }

CProfBagWindow::CProfBagWindow()
    : CPuzzleSceneWindow({ScreenId(EScreen::ProfBag), "SkipProfLock", "ProfLock", {kBackgroundLayer}}),
      mMadeInPreload(CGameMain::GetInstance() && CGameMain::GetInstance()->IsBusy())
{
    mKeepsScenario = true;
}

CProfBagWindow::~CProfBagWindow()
{
    StopTimer();
    if (!CGameMain::GetInstance() || !TGameState::GetInstance())
        return;
    KeepBoard();
    if (!mMadeInPreload && LiveScenario() && IsKeySet(ProgressKey::ProfBagFinished))
        DeleteScenario(mScenario->mId);
}

TBoardTexts CProfBagWindow::BoardTexts() const
{
    // The wheels as the player left them come back on the next visit, a
    // close of the game included, until the bag is open.
    return mWheelsLaid ? BoardKeptUntilFinished(kBoardKeys, IsOpen(), mWheels.KeptText()) : TBoardTexts();
}

void CProfBagWindow::InitPuzzle(TWindowStyle&)
{
    if (!RestoreBoard(kBoardKeys, [this](const TString& text) { return mWheels.RestoreKept(text); }))
        mWheels = BagWheels(DealtWheels());
    mWheelsLaid = true;
    SelectPreviousScenario();
    // The bag's contents are listed from the start, but only an open bag
    // is a hunt: the hint points at none of them through the lock.
    if (mScenario)
        mScenario->mItemHuntActive = IsOpen();
}

bool CProfBagWindow::IsOpen() const { return ReadFlag(ProgressKey::ProfBagOpened); }

void CProfBagWindow::SetOpenedFlag()
{
    if (CScenarioLabel* flag = mScenario->FindLabel(kOpenedFlag))
        flag->boolValue = true;
}

void CProfBagWindow::SkipGame() { mWheels.Solve(); }

bool CProfBagWindow::OnMouseUp(const TPoint& point)
{
    if (!mScenario || !TGameState::GetInstance())
        return true;
    if (!IsOpen()) {
        if (mWheels.IsSolved())
            return true;
        const BagWheels::TTurn turn = mWheels.Click(point);
        if (turn.wheel < 0)
            return true;
        ArmSkip();
        mScenario->PlaySound("zar_teker", false);
        if (turn.arrived)
            mScenario->PlaySound("zarOk", false);
        return true;
    }
    mScenario->mItemHuntActive = true;
    const CGameItem* item = mScenario->PickItemAt(point.x, point.y, nullptr);
    if (item && item->state == kScaleInfoState && item->effect.Find(kScaleInfoMark) >= 0)
        WriteKey(ProgressKey::MuseumScaleInfoPicked, 1);
    mScenario->ProcessClick();
    const CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
    if (place && place->action == "open") {
        ShowSystemCursor();
        mScenario->PlaySound("useplace", false);
        RunSceneText("DisplayDialog{'" + place->target + "'}");
    }
    return true;
}

CSceneWindow::EStep CProfBagWindow::StepPuzzle()
{
    if (TGameState::GetInstance()) {
        if (IsKeySet(ProgressKey::ProfBagOpened)) {
            // A scenario loaded afresh (a resumed game) has lost the flag; a
            // game saved before the note went with the opening still holds it.
            SetOpenedFlag();
            SpendItem(kNote);
            Hide(FindChild("SkipProfLock"));
            Hide(FindChild("SkipProfLockDisabled"));
        } else {
            // They alone tell the lock's numbers.
            ShowWordsUntilRead(ProgressKey::ProfBagFound, "comicswindowbagfound");
        }
    }
    const CScenarioLabel* flag = mScenario->FindLabel(kOpenedFlag);
    if (flag && flag->boolValue) {
        mScenario->mItemHuntActive = true;
        const CScenarioLabel* comics = mScenario->FindLabel("comicswindow");
        if (RemainingItems() < 1 && !IsFlightRunning() && comics && comics->textValue.Length() > 0) {
            WriteKey(ProgressKey::ProfBagFinished, 1);
            ShowLabelDialog("comicswindow");
        }
    } else if (mWheels.IsSolved()) {
        StepOpening();
    }
    return EStep::kStay;
}

void CProfBagWindow::StepOpening()
{
    if (mOpeningTicks < kOpeningTicks) {
        if (mOpeningTicks == 0)
            mScenario->PlaySound("zar_nyit", false);
        ++mOpeningTicks;
        return;
    }
    // The note's numbers opened the lock: it goes as the bag is kept open.
    SpendItem(kNote, {{ProgressKey::ProfBagOpened, 1}});
    SetOpenedFlag();
}

void CProfBagWindow::DrawContent()
{
    CGameMain* game = CGameMain::GetInstance();
    const bool closed = mScenario && TGameState::GetInstance() && !IsOpen();
    if (game && mScenario && TGameState::GetInstance())
        game->SetMiniGameMode(closed);
    if (!closed) {
        // The open bag is the scene's own layers, without the closed bag.
        CSceneWindow::DrawContent();
        return;
    }
    CPuzzleSceneWindow::DrawContent();
    if (mScenario->mSpriteRoot)
        mScenario->mSpriteRoot->Draw(IdentitySpec(), -1);
    DrawWheels();
}

void CProfBagWindow::DrawWheels()
{
    for (int32_t wheel = 0; wheel < BagWheels::kWheels; ++wheel) {
        if (mOpeningTicks >= kOpenFrom[wheel])
            DrawEntry(kFirstOpenEntry + size_t(BagWheels::kWheels - 1 - wheel));
        else
            DrawEntry(size_t(4 * mWheels.Values()[wheel] + wheel));
    }
}

void CProfBagWindow::DrawEntry(size_t entry)
{
    const auto& sprites = mScenario->mSpecialSprites;
    if (entry < sprites.size() && sprites[entry]->sprite) {
        sprites[entry]->sprite->Draw(IdentitySpec(), -1);
        return;
    }
    if (!mMissingEntryLogged)
        TraceLog("CProfBagWindow: no wheel picture at entry %zu of %zu", entry, sprites.size());
    mMissingEntryLogged = true;
}
