#include "game/scenes/museum/MuseumBackReception.h"

#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::MuseumBackReception),
                            .introEffect = nullptr,
                            .introPoint = TPoint(0, 0),
                            .ambientSounds = false,
                            .showsMapButton = false,
                            .consumesPress = false};
constexpr const char* kPuzzleKey = "MMPuzleIsFinished";
// The opening dialog's variable has its key's name.
constexpr const char* kOpenedKey = "MuseumBackReceptionOpened";
constexpr const char* kFinishedKey = "MuseumBackReceptionFinished";
constexpr const char* kLeftKey = "MuseumBackFinished";
constexpr const char* kEndComic = "comicswindow_end_scene";
constexpr const char* kShowRoomScript = "scripts/ixtlacoya.lua";

}  // namespace

TWindow* CMuseumBackReception::Create() { return new CMuseumBackReception; }

TClassId CMuseumBackReception::ClassId() { return ClassIdOf(&CMuseumBackReception::Create); }

CMuseumBackReception::CMuseumBackReception() : CLocationSceneWindow(kSetup) {}

CMuseumBackReception::~CMuseumBackReception()
{
    StopTimer();
    if (CGameScenario* scenario = LiveScenario()) {
        scenario->StopAllSounds();
        DeleteScenarios({mScenarioId});
    }
}

void CMuseumBackReception::BeforeFreshLoad() { WriteKey(kPuzzleKey, 0); }

void CMuseumBackReception::RestoreProgress()
{
    if (mScenario)
        mScenario->PlaySound("park", true);
}

CSceneWindow::EStep CMuseumBackReception::StepProgress()
{
    if (HasGameState()) {
        mPuzzleFinished = ReadKey(kPuzzleKey) != "0";
        const CScenarioLabel* opening = mScenario->FindLabel(kOpenedKey);
        // Without its words the opening stays due and is asked again. They
        // come as the player walks in, the pointer as it was.
        if (ReadKey(kOpenedKey) == "0" && opening && opening->textValue.Length() > 0) {
            ShowLabelDialogKeepingCursor(kOpenedKey);
            WriteKey(kOpenedKey, 1);
        }
    }
    if (RemainingItems() > 0) {
        WriteKey(kFinishedKey, 0);
    } else if (!IsFlightRunning()) {
        // A puzzle finished first has already told the way on.
        if (!mPuzzleFinished) {
            ShowLabelDialog(kEndComic);
            WriteKey(kPuzzleKey, 1);
        }
        WriteKey(kFinishedKey, 1);
    }
    return EStep::kStay;
}

bool CMuseumBackReception::OnMouseUp(const TPoint& point)
{
    CLocationSceneWindow::OnMouseUp(point);
    if (!mScenario || !mPuzzleFinished)
        return true;
    const CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
    if (!place || place->action != "open")
        return true;
    CGameMain* game = CGameMain::GetInstance();
    if (game)
        game->SetMapAvailable(true);
    ShowSystemCursor();
    WriteKey(kLeftKey, 1);
    if (game)
        game->SwapMapScreen(kShowRoomScript);
    return true;
}
