#include "game/scenes/village/VillageErrands.h"

#include "game/scenes/SceneWindow.h"
#include "game/shell/GameMain.h"

namespace {

constexpr const char* kEngine = "ship_engine";
constexpr const char* kBoatBuiltKey = "VillageLandingStagePushBackFinished";
constexpr const char* kStorehouseSearchedKey = "VillageStoreFinished";
// Written as the chairs fly into the inventory.
constexpr const char* kChairsHandedOverKey = "VillageMHFinishDlg";

}  // namespace

bool VillageErrands::EngineHandedOver()
{
    CGameMain* game = CGameMain::GetInstance();
    return (game && game->FindInventoryItem(kEngine)) || CSceneWindow::IsKeySet(kBoatBuiltKey);
}

TString VillageErrands::PlacesLeftSuffix()
{
    TString suffix;
    // The engine is wired only once the search is done.
    if (!CSceneWindow::IsKeySet(kStorehouseSearchedKey))
        suffix += "_storehouse";
    else if (!EngineHandedOver())
        suffix += "_engine";
    if (!CSceneWindow::IsKeySet(kChairsHandedOverKey))
        suffix += "_merchant";
    return suffix;
}
