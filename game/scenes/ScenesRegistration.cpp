/*
 * Gives the window manager a factory for each scene's type name, so that a window asked for by
 * that name is built as the scene's class.
 */
#include "game/scenes/ScenesRegistration.h"

#include "core/windows/WindowManager.h"
#include "game/scenes/StorageRoom.h"
#include "game/scenes/VillageProfHouse.h"
#include "game/scenes/VillageStorage.h"

void RegisterScenes(TWindowManager& manager)
{
    manager.RegisterWindowType("village_prof_housewindow", &CVillageProfHouse::Create);
    manager.RegisterWindowType("village_storagewindow", &CVillageStorage::Create);
    manager.RegisterWindowType("storageroomwindow", &CStorageRoom::Create);
}
