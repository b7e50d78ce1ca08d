#include "game/scenes/temple/MainTempleOltar.h"

#include <cstdint>
#include <utility>

#include "core/graphics/Texture.h"
#include "core/windows/ModalWindow.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/scenes/temple/TemplePuzzleSetup.h"

namespace {

constexpr int32_t kScreenId = ScreenId(EScreen::MainTempleOltar);
// The screen table's entry of the main menu.
constexpr int32_t kMainMenuScreen = -1;
constexpr uint32_t kTickMs = 30;
// A slot takes a piece only where its own pixels are this opaque.
constexpr int32_t kSlotThreshold = 10;
constexpr TCarriedPieces::TSaveKeys kSaveKeys = {ProgressKey::Main_temple_oltar_insert_items,
                                                 ProgressKey::Main_temple_oltar_selecting_items,
                                                 ProgressKey::Main_temple_oltar_save};
constexpr const char* kPlacedEffect = "e01";
constexpr const char* kMovie = "main_temple_finish";

CPuzzleSceneWindow::TSetup Setup()
{
    CPuzzleSceneWindow::TSetup setup = AltarSetup(kScreenId, {kBackgroundLayer, kSecondForegroundLayer},
                                                  ProgressKey::MainTempleOltarFinished, "sc10026_task");
    setup.tickMs = kTickMs;
    return setup;
}

}  // namespace

TWindow* CMainTempleOltar::Create() { return new CMainTempleOltar; }

TClassId CMainTempleOltar::ClassId() { return ClassIdOf(&CMainTempleOltar::Create); }

CMainTempleOltar::CMainTempleOltar() : CPuzzleSceneWindow(Setup()), mPieces(kSlotThreshold) {}

CMainTempleOltar::~CMainTempleOltar() { KeepBoard(); }

TBoardTexts CMainTempleOltar::BoardTexts() const { return mInitialised ? mPieces.Texts(kSaveKeys) : TBoardTexts(); }

void CMainTempleOltar::InitPuzzle(TWindowStyle& style)
{
    mPieces.Build(style);
    if (mScenario)
        mScenario->StopSpecialAnim(kPlacedEffect, 0);
    mInitialised = true;
    mPieces.Restore(kSaveKeys);
}

void CMainTempleOltar::PostCreate(TWindowStyle& style)
{
    CPuzzleSceneWindow::PostCreate(style);
    SetShown(FindChild("TheEndWnd"), false);
    SetShown(FindChild("click"), false);
}

bool CMainTempleOltar::OnTimer()
{
    if (StandsAtTheEnd())
        return true;
    if (!mEffectsStarted)
        mEffectsStarted =
            StartEffect("PowderLeftParticle", TPoint(300, 350)) && StartEffect("PorLeftParticle4", TPoint(300, 300));
    return CPuzzleSceneWindow::OnTimer();
}

bool CMainTempleOltar::StandsAtTheEnd()
{
    // Only a puzzle finished for certain ends the game: a key never written
    // must not lead a click to wipe the player's progress.
    if (!HasGameState() || !ReadFlag(ProgressKey::MainTempleOltarFinished))
        return false;
    // The story of the end was left midway (the game closed over it): it
    // is taken up at its caption before the end shows, once a visit, so
    // that a story that cannot play leaves the end to show.
    CGameMain* game = CGameMain::GetInstance();
    if (!mEndShown && game && game->IsStoryLeftMidway(kMovie) && !std::exchange(mStoryTakenUp, true)) {
        game->SwapSplashScreen(kMovie);
        return true;
    }
    if (!mEndShown) {
        if (TWindow* end = FindChild("TheEndWnd")) {
            SetShown(end, true);
            mEndShown = true;
            // The keys come to the end screen.
            if (TModalWindow* modal = GetParentModal())
                modal->SetFocusWindow(this);
        }
        if (TWindow* menu = FindChild("MainMenu")) {
            SetShown(menu, false);
            mEndShown = true;
        }
    } else if (mEndTicks < kEndReadingTicks && ++mEndTicks == kEndReadingTicks) {
        SetShown(FindChild("click"), true);
    }
    return true;
}

CSceneWindow::EStep CMainTempleOltar::StepPuzzle()
{
    if (!HasGameState())
        return EStep::kStay;
    if (!IsKeySet(ProgressKey::MainTempleOltarStarted)) {
        ShowWordsUntilRead(ProgressKey::MainTempleOltarStarted, "MainTempleStartDlg");
    } else if (!IsKeySet(ProgressKey::MainTempleOltarFinished) && mSolved) {
        WriteKey(ProgressKey::MainTempleOltarFinished, 1);
        if (CGameMain* game = CGameMain::GetInstance())
            game->SwapSplashScreen(kMovie);
    }
    return EStep::kStay;
}

bool CMainTempleOltar::OnMouseDown(const TPoint&)
{
    mPressedOnEnd = TakesEndClick();
    return true;
}

bool CMainTempleOltar::OnMouseUp(const TPoint& point)
{
    // The click acts where it was let go, however fast the pointer came
    // there; the piece in hand is drawn there from now on too.
    mLastMousePoint = point;
    if (mEndShown) {
        // The swap takes this window down before the click returns.
        if (std::exchange(mPressedOnEnd, false) && TakesEndClick())
            EndGame();
        return true;
    }
    if (mScenario && mPieces.Click(*mScenario, mLastMousePoint, [this](size_t slot) { PlayPlacedEffect(slot); }))
        ArmSkip();
    return true;
}

bool CMainTempleOltar::OnChar(char character)
{
    if (!mEndShown || (character != TModalWindow::kEnter && character != TModalWindow::kEscape))
        return false;
    if (TakesEndClick())
        EndGame();
    return true;
}

void CMainTempleOltar::PlayPlacedEffect(size_t slot)
{
    // The effect stands left of the slot's centre by the slot's width and
    // 20 px more, above it by its height.
    const TSprite& sprite = *mScenario->mSpecialSprites[slot]->sprite;
    const TVec2 at = sprite.spec.GetPosition();
    const TTexturePtr texture = sprite.GetTexture();
    const int32_t width = texture ? texture->GetWidth() : 0;
    const int32_t height = texture ? texture->GetHeight() : 0;
    mScenario->SetSpecialAnimOffset(kPlacedEffect, int32_t(at.x - float(width) - 20.0f), int32_t(at.y - float(height)));
    mScenario->PlaySpecialAnim(kPlacedEffect, 0);
}

void CMainTempleOltar::EndGame()
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    game->SavePlayerData();
    // The screen table's name, which the script's file reading finds under
    // the assets.
    game->SwapMapScreen(game->GetScreenScript(kMainMenuScreen));
}

void CMainTempleOltar::SkipGame()
{
    if (mScenario)
        mPieces.Skip(*mScenario);
}

void CMainTempleOltar::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    mSolved = !mScenario || !mPieces.Draw(*mScenario, mLastMousePoint);
    // The glow of a piece set shows while it plays: at rest, before a piece
    // is set or after its glow ended, the altar shows none.
    if (mScenario && mScenario->IsSpecialAnimPlaying(kPlacedEffect))
        mScenario->DrawSpecialAnims(0);
}
