#include "game/scenes/museum/MuseumMapPuzzle.h"

#include <memory>

#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumRooms.h"

namespace {

const CPuzzleSceneWindow::TSetup kSetup{.screenId = ScreenId(EScreen::MuseumMapPuzzle),
                                        .skipFunction = "SkipMuzeumPuzzle",
                                        .skipWord = "MPuzzle",
                                        .layers = {kBackgroundLayer},
                                        .solvedKey = ProgressKey::MMPuzleIsFinished};
const CGridPuzzleWindow::TGridSetup kGridSetup{
    6,
    ProgressKey::MMPuzleIsFinished,
    ProgressKey::MuseumPuzzleOpened,
    ProgressKey::MuseumPuzzleOpened,
    128,
    1.2f,
    nullptr,
    {ProgressKey::Museum_map_puzzle_save, ProgressKey::Museum_map_puzzle_cells}};
constexpr const char* kSkipButton = "SkipMPuzzle";
constexpr const char* kSkipBar = "SkipMDisabled";
constexpr const char* kFinishCommand = "museummappuzzledlg";
constexpr float kSkipChargeStep = 0.1f;
constexpr float kFullCharge = 100.0f;

}  // namespace

TWindow* CMuseumMapPuzzle::Create() { return new CMuseumMapPuzzle; }

TClassId CMuseumMapPuzzle::ClassId() { return ClassIdOf(&CMuseumMapPuzzle::Create); }

// The plan's state lies in the game's keys, so its scene may stay with the game.
CMuseumMapPuzzle::CMuseumMapPuzzle() : CGridPuzzleWindow(kSetup, kGridSetup, std::make_unique<SlideGrid>())
{
    mKeepsScenario = true;
}

void CMuseumMapPuzzle::InitPuzzle(TWindowStyle& style)
{
    CGridPuzzleWindow::InitPuzzle(style);
    mSkipCharge = 0.0f;
    mSkipCharging = false;
}

bool CMuseumMapPuzzle::MaySwap(const CGridPiece& first, const CGridPiece& other)
{
    if (SlideGrid::AreNeighbours(first, other))
        return true;
    PlaySound("puzzleWrongSelect");
    return false;
}

bool CMuseumMapPuzzle::Lights(const CGridPiece& piece) const
{
    const CGridPiece* first = FirstSelection();
    return !first || (&piece != first && SlideGrid::AreNeighbours(*first, piece));
}

void CMuseumMapPuzzle::UpdateSkipButton()
{
    TWindow* button = FindChild(kSkipButton);
    TWindow* bar = FindChild(kSkipBar);
    if (!button || !bar)
        return;
    const TRect rect = button->GetLocalRect();
    // A solved plan has nothing to skip: its skip stands empty, as before
    // the first move.
    if (!mSkipCharging || IsTaskDone()) {
        mSkipCharge = 0.0f;
        bar->SetSize(0, rect.bottom);
        SetShown(button, false);
    } else if (mSkipCharge < kFullCharge) {
        bar->SetSize(int32_t(float(rect.right - rect.left) * mSkipCharge / kFullCharge), rect.bottom);
        mSkipCharge += kSkipChargeStep;
    } else {
        SetShown(button, true);
        SetShown(bar, false);
    }
}

void CMuseumMapPuzzle::Finish()
{
    // The way on is told as the player knows it: through the reception, or
    // as the travel map led them into the back rooms already.
    const char* label = ReadFlag(ProgressKey::MuseumBackReceptionFinished) ? "comicswindow_end_main_scene"
                        : HasEnteredTheBackRooms()                         ? "comicswindow_rooms_known"
                                                                           : "comicswindow";
    if (mScenario->FindLabel(label)) {
        ShowLabelDialog(label);
        return;
    }
    // Without its words the plan leaves the way on to the screen's script.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->PostMessage(new TMessage(kCloseWindow, kFinishCommand, nullptr));
}

void CMuseumMapPuzzle::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    DrawBoard();
    const CGridPiece* first = FirstSelection();
    if (Hovered() && Hovered() != first)
        DrawPiece(*Hovered(), false);
    if (first)
        DrawPiece(*first, true);
}
