#include "game/scenes/village/VillageStorage.h"

namespace {

const TLocationSetup kSetup{10013, "PorLeftParticle", TPoint(300, 100), true, true, true};
constexpr THuntDialogs kDialogs{"VillageStoreStartDlg",
                                "VillageStoreFinished",
                                "VillageStorFinishDlg",
                                "village_storage_start_dlg",
                                "village_Store_final_dlg",
                                nullptr,
                                0};

}  // namespace

TWindow* CVillageStorage::Create() { return new CVillageStorage; }

TClassId CVillageStorage::ClassId() { return ClassIdOf(&CVillageStorage::Create); }

CVillageStorage::CVillageStorage() : CHuntDialogsLocation(kSetup, kDialogs) {}
