#include "game/scenes/museum/MuseumMapPuzzle.h"

#include <memory>

#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumRooms.h"

namespace {

// The bar fills 0.1 % a tick.
constexpr int32_t kSkipWaitTicks = 1000;
const CPuzzleSceneWindow::TSetup kSetup{.screenId = ScreenId(EScreen::MuseumMapPuzzle),
                                        .skipFunction = "SkipMuzeumPuzzle",
                                        .skipWord = "MPuzzle",
                                        .layers = {kBackgroundLayer},
                                        .skipTwin = "SkipMDisabled",
                                        .skipWaitTicks = kSkipWaitTicks,
                                        .solvedKey = ProgressKey::MMPuzleIsFinished,
                                        .taskLine = "mmpuzzle_task"};
const CGridPuzzleWindow::TGridSetup kGridSetup{
    6,
    ProgressKey::MMPuzleIsFinished,
    ProgressKey::MuseumPuzzleOpened,
    ProgressKey::MuseumPuzzleOpened,
    128,
    1.2f,
    nullptr,
    {ProgressKey::Museum_map_puzzle_save, ProgressKey::Museum_map_puzzle_cells}};
constexpr const char* kFinishCommand = "museummappuzzledlg";

}  // namespace

TWindow* CMuseumMapPuzzle::Create() { return new CMuseumMapPuzzle; }

TClassId CMuseumMapPuzzle::ClassId() { return ClassIdOf(&CMuseumMapPuzzle::Create); }

// The plan's state lies in the game's keys, so its scene may stay with the game.
CMuseumMapPuzzle::CMuseumMapPuzzle() : CGridPuzzleWindow(kSetup, kGridSetup, std::make_unique<SlideGrid>())
{
    mKeepsScenario = true;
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
    CGridPuzzleWindow::UpdateSkipButton();
    TWindow* button = FindChild(SkipLook().button);
    TWindow* bar = FindChild(SkipLook().disabled);
    if (!button || !bar)
        return;
    // A solved plan has nothing to skip: its bar stands empty, as before the
    // first move.
    const TRect rect = button->GetLocalRect();
    bar->SetSize((rect.right - rect.left) * SkipCharge() / SkipWaitTicks(), rect.bottom);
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
