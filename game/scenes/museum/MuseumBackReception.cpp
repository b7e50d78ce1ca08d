#include "game/scenes/museum/MuseumBackReception.h"

#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/GameMain.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::MuseumBackReception),
                            .introEffect = nullptr,
                            .introPoint = TPoint(0, 0),
                            .ambientSounds = false,
                            .showsMapButton = false,
                            .consumesPress = false};
// The opening dialog's variable has the name of the key that opens the
// reception; another tells of the back rooms found already.
constexpr const char* kOpeningDialog = ProgressKey::MuseumBackReceptionOpened;
constexpr const char* kOpeningRoomsKnownDialog = "MuseumBackReceptionOpenedRoomsKnown";
constexpr const char* kEndComic = "comicswindow_end_scene";
constexpr const char* kEndLastPieceComic = "comicswindow_end_scene_last_piece";
constexpr const char* kEndPiecesPlacedComic = "comicswindow_end_scene_pieces_placed";
constexpr const char* kEndShowRoomDoneComic = "comicswindow_end_scene_show_room_done";
constexpr const char* kShowRoomScript = "scripts/ixtlacoya.lua";
constexpr const char* kDoorLockedWords = "door_locked";

}  // namespace

TWindow* CMuseumBackReception::Create() { return new CMuseumBackReception; }

TClassId CMuseumBackReception::ClassId() { return ClassIdOf(&CMuseumBackReception::Create); }

CMuseumBackReception::CMuseumBackReception() : CLocationSceneWindow(kSetup) {}

CMuseumBackReception::~CMuseumBackReception()
{
    if (StopScene())
        DeleteScenarios({mScenarioId});
}

void CMuseumBackReception::BeforeFreshLoad() { WriteKey(ProgressKey::MMPuzleIsFinished, 0); }

void CMuseumBackReception::RestoreProgress()
{
    if (mScenario)
        mScenario->PlaySound("park", true);
}

CSceneWindow::EStep CMuseumBackReception::StepProgress()
{
    if (HasGameState()) {
        mPuzzleFinished = IsKeySet(ProgressKey::MMPuzleIsFinished);
        // The keys used on the back hall's door opened the reception and
        // left its words due. Entered with neither (the door opened by
        // itself, or a game saved before the keys did so), the reception is
        // open all the same: the player is in it.
        if (!ReadFlag(ProgressKey::MuseumBackReceptionOpened)) {
            WriteKey(ProgressKey::MuseumBackReceptionOpened, 1);
            WriteKey(ProgressKey::MuseumBackReceptionWordsDue, 1);
        }
        // The opening comes as the player walks in, the pointer as it was;
        // in a game where a back room was entered first, its words say so.
        const char* opening = HasEnteredTheBackRooms() ? kOpeningRoomsKnownDialog : kOpeningDialog;
        if (!ShowWordsWhileDue(ProgressKey::MuseumBackReceptionWordsDue, opening, false))
            OfferThePlanAgain(opening);
    }
    if (RemainingItems() > 0) {
        WriteKey(ProgressKey::MuseumBackReceptionFinished, 0);
    } else if (!IsFlightRunning()) {
        // A puzzle finished first has already told the way on. Each visit's
        // fresh load clears the puzzle's key, but the end's words come once:
        // kept unread until the player closes them, never said again after.
        if (!mPuzzleFinished) {
            if (!ReadFlag(ProgressKey::MuseumBackReceptionFinished))
                ShowWordsKeptUntilRead(EndComic());
            WriteKey(ProgressKey::MMPuzleIsFinished, 1);
        }
        WriteKey(ProgressKey::MuseumBackReceptionFinished, 1);
    }
    return EStep::kStay;
}

void CMuseumBackReception::OfferThePlanAgain(const char* opening)
{
    // The plan's frame keeps a plan left unpieced (the map may have led the
    // player away from it): the words lead to it again, once a visit, while
    // the list, which stands in for it, is not done.
    if (mPlanOffered || !ReadFlag(ProgressKey::Museum_map_puzzle_save) || RemainingItems() < 1)
        return;
    mPlanOffered = true;
    ShowLabelDialog(opening);
}

const char* CMuseumBackReception::EndComic()
{
    // The list may end after the show room behind the door has had the
    // pieces found here, or has nothing more to show at all.
    const TMuseumRoom* showRoom = FindMuseumRoom(ScreenId(EScreen::IxtlacoyaShow));
    if (showRoom && IsMuseumRoomDone(*showRoom))
        return kEndShowRoomDoneComic;
    if (ReadFlag(ProgressKey::IxtlacoyaPushBackFinished))
        return kEndPiecesPlacedComic;
    // The plan's door may have let one piece through to its case before
    // the list was done: the other alone is carried.
    return ShowPiecesCarried() == kShowPieceCount ? kEndComic : kEndLastPieceComic;
}

bool CMuseumBackReception::OnMouseUp(const TPoint& point)
{
    CLocationSceneWindow::OnMouseUp(point);
    if (!mScenario)
        return true;
    const CUseablePlace* place = mScenario->HitTestPlaces(point.x, point.y);
    if (!place || place->action != "open")
        return true;
    // Still locked, the door says what opens it.
    if (!mPuzzleFinished) {
        ShowLabelDialog(kDoorLockedWords);
        return true;
    }
    CGameMain* game = CGameMain::GetInstance();
    if (game)
        game->SetMapAvailable(true);
    ShowSystemCursor();
    WriteKey(ProgressKey::MuseumBackFinished, 1);
    if (game)
        game->SwapMapScreen(kShowRoomScript);
    return true;
}
