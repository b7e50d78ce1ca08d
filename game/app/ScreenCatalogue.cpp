#include "game/app/ScreenCatalogue.h"

#include "core/base/Log.h"
#include "game/maps/GameMaps.h"
#include "game/maps/MapsWnd.h"
#include "game/menus/MainMenu.h"
#include "game/scenes/house/ProfBagWindow.h"
#include "game/scenes/house/ProfHause.h"
#include "game/scenes/house/ProfPuzzleWindow.h"
#include "game/scenes/house/ProfSafeWindow.h"
#include "game/scenes/library/ElBibliotheque.h"
#include "game/scenes/library/ElbibRestaurator.h"
#include "game/scenes/museum/Chamber.h"
#include "game/scenes/museum/DarkRoom.h"
#include "game/scenes/museum/DarkRoomPuzzle.h"
#include "game/scenes/museum/FerrandArm.h"
#include "game/scenes/museum/FerrandShow.h"
#include "game/scenes/museum/IxtlacoyaMiniGame.h"
#include "game/scenes/museum/IxtlacoyaShow.h"
#include "game/scenes/museum/MuseumBack.h"
#include "game/scenes/museum/MuseumBackReception.h"
#include "game/scenes/museum/MuseumBibliotheque.h"
#include "game/scenes/museum/MuseumMapPuzzle.h"
#include "game/scenes/museum/MuseumScaleWindow.h"
#include "game/scenes/museum/StorageRoom.h"
#include "game/scenes/village/BoatEngine.h"
#include "game/scenes/village/CardPuzzle.h"
#include "game/scenes/village/VillageLandingStage.h"
#include "game/scenes/village/VillageMerchantHouse.h"
#include "game/scenes/village/VillageProfHouse.h"
#include "game/scenes/village/VillageStorage.h"
#include "game/shell/ScreenTable.h"
#include "game/scenes/temple/FireTempleOltarMini.h"
#include "game/scenes/temple/MainTempleDoor.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "game/scenes/temple/ResearchArea.h"
#include "game/scenes/temple/TempleDoor.h"
#include "game/scenes/temple/TempleOltar.h"
#include "game/scenes/temple/TempleOltarMini.h"
#include "game/scenes/temple/WaterTempleOltarMini.h"

// A screen's class by its id.
std::span<const TScreenClass> ScreenClasses()
{
    static const TScreenClass classes[] = {
        {-1, &CMainMenu::Create},
        // The professor's house
        {10001, &CProfHause::Create},
        {20001, &CProfSafeWindow::Create},
        {20002, &CProfPuzzleWindow::Create},
        {20007, &CProfBagWindow::Create},
        // The museum
        {10002, &CMuseumBack::Create},
        {10003, &CMuseumBackReception::Create},
        {20003, &CMuseumMapPuzzle::Create},
        {10004, &CFerrandShow::Create},
        {20004, &CFerrandArm::Create},
        {10005, &CIxtlacoyaShow::Create},
        {20009, &CIxtlacoyaMiniGame::Create},
        {10006, &CChamber::Create},
        {10007, &CStorageRoom::Create},
        {10008, &CMuseumBibliotheque::Create},
        {20006, &CMuseumScaleWindow::Create},
        {10009, &CDarkRoom::Create},
        {20005, &CDarkRoomPuzzle::Create},
        // The library of the map and the blade
        {10010, &CElBibliotheque::Create},
        {20008, &CElbibRestaurator::Create},
        // The village
        {10011, &CVillageLandingStage::Create},
        {20020, &CBoatEngine::Create},
        {10012, &CVillageMerchantHouse::Create},
        {20021, &CCardPuzzle::Create},
        {10013, &CVillageStorage::Create},
        {10014, &CVillageProfHouse::Create},
        // The temples
        {10015, &CResearchArea::Create},
        {10016, &CEarthTempleDoor::Create},
        {10017, &CFireTempleDoor::Create},
        {10018, &CAirTempleDoor::Create},
        {10019, &CWaterTempleDoor::Create},
        {10021, &CEarthTempleOltar::Create},
        {20022, &CEarthTempleOltarMini::Create},
        {10022, &CWaterTempleOltar::Create},
        {20023, &CWaterTempleOltarMini::Create},
        {10023, &CFireTempleOltar::Create},
        {20024, &CFireTempleOltarMini::Create},
        {10024, &CAirTempleOltar::Create},
        {20025, &CAirTempleOltarMini::Create},
        {10025, &CMainTempleDoor::Create},
        {10026, &CMainTempleOltar::Create},
        // The maps
        {30001, &CGameMaps::Create},
        {30002, &CMapsWnd::Create},
    };
    return classes;
}

const TWindowTypes& ScreenWindowTypes()
{
    static const TWindowTypes types = [] {
        TWindowTypes made;
        for (const TScreenClass& screen : ScreenClasses()) {
            const TScreenRow* row = FindScreenRow(screen.id);
            if (row && row->windowType)
                made.push_back({row->windowType, screen.creator});
            else
                TraceLog("screen %d has a class but no window type in the screen table", screen.id);
        }
        return made;
    }();
    return types;
}
