/*
 * Runs the storage room from its progress keys. RestoreProgress notes whether the closing dialog
 * was already shown, and StepProgress then offers the opening dialog, watches the hunt and shows
 * the closing dialog, so a room entered again goes on from what its keys say. The destructor reads
 * the closing dialog's key to decide whether the scenario goes too.
 */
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
// The opening dialog's variable has its key's name.
constexpr const char* kOpeningDialog = ProgressKey::StorageRoomOpened;
constexpr const char* kClosingDialog = "StorageRoomAllItemCollectednoQuest";

}  // namespace

TWindow* CStorageRoom::Create() { return new CStorageRoom; }

TClassId CStorageRoom::ClassId() { return ClassIdOf(&CStorageRoom::Create); }

CStorageRoom::CStorageRoom() : CLocationSceneWindow(kSetup) {}

CStorageRoom::~CStorageRoom()
{
    // StopScene stands first, so it runs on every exit; the key is asked only when it returns
    // true.
    if (StopScene() && IsKeySet(ProgressKey::StorageRoomLastDialog))
        DeleteScenarios({mScenarioId});
}

void CStorageRoom::RestoreProgress() { mLastDialogShown = IsKeySet(ProgressKey::StorageRoomLastDialog); }

CSceneWindow::EStep CStorageRoom::StepProgress()
{
    if (!HasGameState())
        return EStep::kStay;
    ShowWordsUntilRead(ProgressKey::StorageRoomOpened, kOpeningDialog);
    const bool collecting = !IsKeySet(ProgressKey::StorageRoomAllItemCollected);
    // The second half serves a room entered with all items collected but its closing dialog's key
    // unset. mLastDialogShown then stops a repeat on the next step.
    if ((collecting && RemainingItems() < 1 && !IsFlightRunning()) || (!collecting && !mLastDialogShown)) {
        if (collecting)
            WriteKey(ProgressKey::StorageRoomAllItemCollected, 1);
        mLastDialogShown = true;
        ShowWordsUntilRead(ProgressKey::StorageRoomLastDialog, kClosingDialog);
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
    // The count stops at kListedEntries, so with more items left than the page holds this stays
    // false.
    return RemainingItems() <= onPage;
}
