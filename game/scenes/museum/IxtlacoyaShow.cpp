#include "game/scenes/museum/IxtlacoyaShow.h"

#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::IxtlacoyaShow),
                            .introEffect = "PowderLeftParticle",
                            .introPoint = TPoint(300, 300),
                            .ambientSounds = false,
                            .showsMapButton = false,
                            .consumesPress = false};
constexpr const char* kAmbientLoop = "interior";
constexpr const char* kPlaceSound = "putsitem";
constexpr const char* kFirstDialogKey = "IxtlacoyaFirstDialogSaid";
constexpr const char* kOpenedKey = "IxtlacoyaOpened";
constexpr const char* kFerrandDoneKey = "FerrandAllItemCollected";
constexpr const char* kPushBackKey = "IxtlacoyaPushBackFinished";
constexpr const char* kMiniGameDoneKey = "Ixtlacoya_minigame_finish";
constexpr const char* kLastDialogKey = "IxtlacoyaLastDialogSaid";
// The opening dialog's variable has its key's name.
constexpr const char* kOpeningDialog = "IxtlacoyaOpened";
constexpr const char* kGoToFerrandDialog = "IxtlacoyaAllCollectedFinished";
constexpr const char* kFirstDialog = "comicswindow";
constexpr const char* kCaseShutDialog = "comicswindowCaseShut";
constexpr const char* kStoneDoneDialog = "comicswindowStoneDone";
constexpr const char* kArmEnabledKey = "EnableFerrandArm";
constexpr const char* kArmFinishedKey = "FerrandArmFinished";
constexpr const char* kPhoto = "ixtlacoya:photo";

}  // namespace

TWindow* CIxtlacoyaShow::Create() { return new CIxtlacoyaShow; }

TClassId CIxtlacoyaShow::ClassId() { return ClassIdOf(&CIxtlacoyaShow::Create); }

CIxtlacoyaShow::CIxtlacoyaShow() : CLocationSceneWindow(kSetup) {}

CIxtlacoyaShow::~CIxtlacoyaShow()
{
    CGameScenario* scenario = LiveScenario();
    if (!scenario)
        return;
    scenario->StopAllSounds();
    if (ReadKey(kMiniGameDoneKey) == "1" && ReadKey(kLastDialogKey) == "1")
        DeleteScenarios({mScenarioId});
}

void CIxtlacoyaShow::Init(TWindowStyle& style)
{
    CLocationSceneWindow::Init(style);
    if (!mScenario)
        return;
    mScenario->PlaySound(kAmbientLoop, true);
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetInventoryUsed(mScenario->mInventoryUse);
}

void CIxtlacoyaShow::RestoreProgress()
{
    mFirstDialogShown = IsKeySet(kFirstDialogKey);
    ForgetFilledBoxes();
}

CSceneWindow::EStep CIxtlacoyaShow::StepProgress()
{
    if (!HasGameState())
        return EStep::kStay;
    const bool huntDone = RemainingItems() <= 0;
    const TString ferrandDone = ReadKey(kFerrandDoneKey);
    if (huntDone && ferrandDone == "0") {
        // Offered on every tick: its text leaves for the Ferrand show.
        ShowLabelDialog(kGoToFerrandDialog);
    } else if (huntDone && ferrandDone == "1") {
        if (!mFirstDialogShown) {
            ShowLabelDialog(BothRoomsDoneWords());
            mFirstDialogShown = true;
            WriteKey(kFirstDialogKey, 1);
        }
    } else if (!huntDone && ReadKey(kOpenedKey) == "0") {
        ShowLabelDialog(kOpeningDialog);
        WriteKey(kOpenedKey, 1);
    }
    return EStep::kStay;
}

const char* CIxtlacoyaShow::BothRoomsDoneWords()
{
    if (ReadKey(kArmEnabledKey) == "1" && ReadKey(kArmFinishedKey) == "0")
        return kCaseShutDialog;
    return ReadKey(kMiniGameDoneKey) == "1" ? kStoneDoneDialog : kFirstDialog;
}

bool CIxtlacoyaShow::OnMouseUp(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!mScenario || !game)
        return true;
    CGameItem* carried = game->GetSelectedInventoryItem();
    const CGameItem* picked = carried ? nullptr : mScenario->PickItemAt(point.x, point.y, nullptr);
    mScenario->ProcessClick();
    mScenario->HitTestPlaces(point.x, point.y);
    if (!picked) {
        CGameItem* showcase = mScenario->UpdateItemHover(point.x, point.y);
        if (showcase && carried && showcase->name == carried->name)
            FillShowcase(*showcase, *carried, point);
    }
    if (game->GetSelectedInventoryIndex() != -1)
        game->ReturnItemToInventory(point.x, point.y);
    return true;
}

bool CIxtlacoyaShow::OnMouseMove(const TPoint& point)
{
    CLocationSceneWindow::OnMouseMove(point);
    if (mScenario)
        mScenario->UpdateItemHover(point.x, point.y);
    return true;
}

void CIxtlacoyaShow::FillShowcase(CGameItem& showcase, CGameItem& carried, const TPoint& point)
{
    FillBox(showcase, carried, point);
    if (mScenario->mBoxItems.empty()) {
        WriteKey(kPushBackKey, 1);
        DropInventoryItem(kPhoto);
    }
    mScenario->PlaySound(kPlaceSound, false);
}
