#include "game/scenes/StandInSceneWindow.h"

#include "core/base/Log.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/ImageLayer.h"
#include "game/shell/GameMain.h"

namespace {

// The scene variable holding the dialog that says the hunt is done and what
// comes next.
constexpr const char* kHuntDoneDialog = "hunt_done_dlg";

}  // namespace

CStandInSceneWindow::CStandInSceneWindow(const char* className) { TraceLog("Stand-in scene window for %s", className); }

TWindow* MakeStandInSceneWindow(const char* className) { return new CStandInSceneWindow(className); }

TClassId CStandInSceneWindow::ClassId() { return ClassIdOf(&MakeStandInSceneWindow); }

void CStandInSceneWindow::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mSpriteRoot = TSprite::Create(0);
    if (TSpritePtr background = MakeImageLayer(style, kBackgroundLayer))
        mSpriteRoot->AddChild(background);
    CGameMain* game = CGameMain::GetInstance();
    if (!game || style.GetInt("scenarioID", 0) == 0)
        return;
    StartSceneTimer();
    game->StopScenarioSounds();
    LoadScenario(style);
    game->SetMapAvailable(true);
    game->SetMiniGameMode(false);
}

bool CStandInSceneWindow::OnTimer()
{
    if (!mScenario)
        return true;
    // Without the overlay no flight is seen to land: the hunt never counts
    // as done, as in the built locations.
    if (!mHuntDoneShown && mScenario->mHuntTotal > 0 && RemainingItems() < 1 && HasOverlay() && !IsFlightRunning()) {
        mHuntDoneShown = true;
        ShowLabelDialog(kHuntDoneDialog);
    }
    return mScenario->Update();
}

bool CStandInSceneWindow::OnMouseDown(const TPoint&) { return true; }

bool CStandInSceneWindow::OnMouseMove(const TPoint& point)
{
    if (mScenario) {
        mScenario->mMousePos = point;
        mScenario->HitTestPlaces(point.x, point.y);
        mScenario->UpdateItemHover(point.x, point.y);
    }
    return true;
}
