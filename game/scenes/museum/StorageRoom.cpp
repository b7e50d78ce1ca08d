#include "game/scenes/museum/StorageRoom.h"

#include <cstdint>

#include "game/scenario/GameScenario.h"

namespace {

const TLocationSetup kSetup{.screenId = ScreenId(EScreen::StorageRoom),
                            .introEffect = "PorLeftParticle",
                            .introPoint = TPoint(300, 100),
                            .ambientSounds = false,
                            .showsMapButton = false,
                            .consumesPress = false};
constexpr const char* kOpenedKey = "StorageRoomOpened";
constexpr const char* kCollectedKey = "StorageRoomAllItemCollected";
constexpr const char* kLastDialogKey = "StorageRoomLastDialog";
// The opening dialog's variable has its key's name.
constexpr const char* kOpeningDialog = "StorageRoomOpened";
constexpr const char* kClosingDialog = "StorageRoomAllItemCollectednoQuest";

}  // namespace

TWindow* CStorageRoom::Create() { return new CStorageRoom; }

TClassId CStorageRoom::ClassId() { return ClassIdOf(&CStorageRoom::Create); }

CStorageRoom::CStorageRoom() : CLocationSceneWindow(kSetup) {}

CStorageRoom::~CStorageRoom()
{
    StopTimer();
    CGameScenario* scenario = LiveScenario();
    if (scenario)
        scenario->StopAllSounds();
    if (scenario && IsKeySet(kLastDialogKey))
        DeleteScenarios({mScenarioId});
}

void CStorageRoom::RestoreProgress() { mLastDialogShown = IsKeySet(kLastDialogKey); }

CSceneWindow::EStep CStorageRoom::StepProgress()
{
    if (!HasGameState())
        return EStep::kStay;
    if (ReadKey(kOpenedKey) == "0") {
        WriteKey(kOpenedKey, 1);
        ShowLabelDialog(kOpeningDialog);
    }
    const bool collecting = ReadKey(kCollectedKey) == "0";
    if ((collecting && RemainingItems() < 1 && !IsFlightRunning()) || (!collecting && !mLastDialogShown)) {
        if (collecting)
            WriteKey(kCollectedKey, 1);
        if (!mLastDialogShown) {
            mLastDialogShown = true;
            WriteKey(kLastDialogKey, 1);
        }
        ShowLabelDialog(kClosingDialog);
    }
    return EStep::kStay;
}

bool CStorageRoom::LightsPlaces() const
{
    // The page shows the first entries still to find.
    int32_t onPage = 0;
    for (const CItemListEntry& entry : mScenario->mListEntries)
        if (!entry.found && onPage < CGameScenario::kListedEntries)
            ++onPage;
    return RemainingItems() <= onPage;
}
