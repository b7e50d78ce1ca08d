#include "game/scenes/village/VillageErrands.h"

#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"

namespace {

constexpr const char* kEngine = "ship_engine";

}  // namespace

bool VillageErrands::EngineHandedOver()
{
    CGameMain* game = CGameMain::GetInstance();
    return (game && game->FindInventoryItem(kEngine)) || IsKeySet(ProgressKey::VillageLandingStagePushBackFinished);
}

TString VillageErrands::PlacesLeftSuffix()
{
    TString suffix;
    // The engine is wired only once the search is done.
    if (!IsKeySet(ProgressKey::VillageStoreFinished))
        suffix += "_storehouse";
    else if (!EngineHandedOver())
        suffix += "_engine";
    // Written as the chairs fly into the inventory.
    if (!IsKeySet(ProgressKey::VillageMHFinishDlg))
        suffix += "_merchant";
    return suffix;
}
