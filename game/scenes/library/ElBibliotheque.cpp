#include "game/scenes/library/ElBibliotheque.h"

#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::ElBibliotheque),
                            .introEffect = nullptr,
                            .introPoint = TPoint(0, 0),
                            .ambientSounds = false,
                            .showsMapButton = false,
                            .consumesPress = false,
                            .music = ESceneMusic::kStartUnlessPreload};
// Only things still in play count as the map or the blade.
constexpr int32_t kInPlayState = 3;
constexpr const char* kMapAction = "map";
constexpr const char* kBlade = "restorer_blade";

}  // namespace

TWindow* CElBibliotheque::Create() { return new CElBibliotheque; }

TClassId CElBibliotheque::ClassId() { return ClassIdOf(&CElBibliotheque::Create); }

CElBibliotheque::CElBibliotheque() : CLocationSceneWindow(kSetup) { WriteKey(ProgressKey::ChapterID, 1); }

CElBibliotheque::~CElBibliotheque()
{
    StopScene();
    if (ReadFlag(ProgressKey::EBSceneFinished))
        DeleteScenarios({mScenarioId});
}

void CElBibliotheque::RestoreProgress()
{
    if (mScenario) {
        if (!OpenedDuringPreload())
            mScenario->PlaySound("bgeffect1", true);
        mScenario->PlaySound("park2", true);
    }
    mStartShown = IsKeySet(ProgressKey::EBFirstDialog);
    mMapFound = IsKeySet(ProgressKey::EBFindMap);
    mBladeFound = IsKeySet(ProgressKey::EBFindBlade);
    mRestorerFinished = IsKeySet(ProgressKey::EBRestauratorFinished);
    mFinalShown = IsKeySet(ProgressKey::EBSceneFinished);
    mSceneFinished = false;
    // The words of the map and the blade found, offered once, are the way to
    // the easel: a player who left the game with the words open is sent
    // there again on each visit until it is clean, and one who left the
    // easel by its back once nothing is left to find here.
    mEaselWordsDue = mMapFound && mBladeFound && !mRestorerFinished;
}

CSceneWindow::EStep CElBibliotheque::StepProgress()
{
    if (!mStartShown) {
        mStartShown = true;
        ShowWordsUntilRead(ProgressKey::EBFirstDialog, "start_dlg");
    }
    if (mEaselWordsDue && (!ReadFlag(ProgressKey::EBEaselLeft) || RemainingItems() < 1)) {
        mEaselWordsDue = false;
        WriteKey(ProgressKey::EBEaselLeft, 0);
        ShowLabelDialog("to_easel");
    }
    if (!mRestorerFinished)
        mRestorerFinished = IsKeySet(ProgressKey::EBRestauratorFinished);
    if (!mFinalShown) {
        if (RemainingItems() < 1 && mRestorerFinished) {
            ShowLabelDialog("end_dlg");
            mFinalShown = true;
        }
    } else if (!mSceneFinished) {
        // Closing the last words has let this tick come: the movie follows.
        mSceneFinished = true;
        WriteKey(ProgressKey::EBSceneFinished, 1);
        if (CGameMain* game = CGameMain::GetInstance())
            game->SwapSplashScreen("move_south_america");
    }
    return EStep::kStay;
}

bool CElBibliotheque::OnMouseUp(const TPoint& point)
{
    if (!mScenario)
        return true;
    const CGameItem* picked = mScenario->PickItemAt(point.x, point.y, nullptr);
    if (picked && picked->state == kInPlayState) {
        if (!mMapFound && picked->effect == kMapAction) {
            ShowLabelDialog(mBladeFound ? "find_map_blade_found" : "no_blade_yet");
            mMapFound = true;
            WriteKey(ProgressKey::EBFindMap, 1);
        } else if (!mBladeFound && picked->name == kBlade) {
            // The blade alone means nothing yet.
            if (mMapFound)
                ShowLabelDialog("find_blade_map_found");
            mBladeFound = true;
            WriteKey(ProgressKey::EBFindBlade, 1);
        }
    }
    mScenario->ProcessClick();
    return true;
}
