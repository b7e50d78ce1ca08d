/*
 * Runs a picture puzzle by handing the shared grid window two setup tables and a SwapGrid, then
 * overriding the steps where this puzzle differs. Whether a piece is in place decides both if it
 * takes a click and if it may light up. Drawing is layered by hand to fit a translucent light
 * among the pieces, and finishing picks its way out by whether the scenario has a closing label.
 */
#include "game/scenes/museum/DarkRoomPuzzle.h"

#include <memory>

#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneDrawing.h"
#include "game/scenes/museum/SwapGrid.h"
#include "game/shell/GameMain.h"

namespace {

const CPuzzleSceneWindow::TSetup kSetup{.screenId = ScreenId(EScreen::DarkRoomPuzzle),
                                        .skipFunction = "SkipDarkRoomPuzzle",
                                        .skipWord = "DrPuzzle",
                                        .layers = {kBackgroundLayer},
                                        .skipTwin = "SkipDrDisabled",
                                        .skipEnd = TSkipButton::EEnd::kTwoFlashes,
                                        .solvedKey = ProgressKey::DRPuzleIsFinished,
                                        .taskLine = "drpuzzle_task"};
// The start words mark themselves said: the way in from the dark room's
// plate builds this screen twice, and unmarked they would come twice, and
// again on every visit.
const CGridPuzzleWindow::TGridSetup kGridSetup{
    5,
    ProgressKey::DRPuzleIsFinished,
    ProgressKey::DRPuzleStartDlg,
    "darkroom_puzzle_start_dlg",
    20,
    1.1f,
    "puzzleOnPlaceLocked",
    {ProgressKey::Dark_room_puzzle_save, ProgressKey::Dark_room_puzzle_cells}};
constexpr float kLightAlpha = 0.7f;
constexpr const char* kFinishLabel = "comicswindow";
constexpr const char* kDarkRoomScript = "scripts/darkroom.lua";

}  // namespace

TWindow* CDarkRoomPuzzle::Create() { return new CDarkRoomPuzzle; }

TClassId CDarkRoomPuzzle::ClassId() { return ClassIdOf(&CDarkRoomPuzzle::Create); }

CDarkRoomPuzzle::CDarkRoomPuzzle() : CGridPuzzleWindow(kSetup, kGridSetup, std::make_unique<SwapGrid>()) {}

void CDarkRoomPuzzle::InitPuzzle(TWindowStyle& style)
{
    CGridPuzzleWindow::InitPuzzle(style);
    mKeepsScenario = BuiltInPreload();
    // Cleared first, so that a missing name or a texture that fails to load leaves no light, which
    // DrawContent allows for.
    mLight = nullptr;
    const TString light = style.GetString("PuzzleLight", "");
    if (const TTexturePtr texture = light.Length() > 0 ? TTexture::Get(light, 0) : nullptr) {
        mLight = TSprite::Create(0, texture);
        // The position is the sprite's centre: a 200 by 100 texture goes to (100, 50), which puts
        // its corner at the origin.
        mLight->spec = TDrawSpec(TVec2(float(texture->GetWidth()) * 0.5f, float(texture->GetHeight()) * 0.5f),
                                 kLightAlpha, 1.0f, 0);
    }
}

bool CDarkRoomPuzzle::TakesClick(const CGridPiece& piece)
{
    if (!piece.inPlace)
        return true;
    PlaySound("puzzleOnPlace");
    return false;
}

// The address is compared, so only the selected piece itself is left out, not another with equal
// values.
bool CDarkRoomPuzzle::Lights(const CGridPiece& piece) const { return !piece.inPlace && &piece != FirstSelection(); }

void CDarkRoomPuzzle::Finish()
{
    if (CGameMain* game = CGameMain::GetInstance(); game && HasGameState())
        game->SetMapAvailable(true);
    // With the label present the dialog is shown and no screen is swapped here.
    if (mScenario->FindLabel(kFinishLabel)) {
        ShowLabelDialog(kFinishLabel);
        return;
    }
    if (CGameMain* game = CGameMain::GetInstance())
        game->SwapMapScreen(kDarkRoomScript);
}

void CDarkRoomPuzzle::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    DrawBoard();
    if (const CGridPiece* first = FirstSelection())
        DrawPiece(*first, true);
    if (mLight)
        mLight->Draw(IdentitySpec(), -1);
    // Drawn last: a selected piece that is also hovered is drawn again, now above the light.
    if (Hovered())
        DrawPiece(*Hovered(), false);
}
