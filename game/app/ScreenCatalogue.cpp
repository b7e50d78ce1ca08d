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

// A screen's class by its name.
std::span<const TScreenClass> ScreenClasses()
{
    static const TScreenClass classes[] = {
        {EScreen::MainMenu, &CMainMenu::Create},
        // The professor's house
        {EScreen::ProfHause, &CProfHause::Create},
        {EScreen::ProfSafe, &CProfSafeWindow::Create},
        {EScreen::ProfPuzzle, &CProfPuzzleWindow::Create},
        {EScreen::ProfBag, &CProfBagWindow::Create},
        // The museum
        {EScreen::MuseumBack, &CMuseumBack::Create},
        {EScreen::MuseumBackReception, &CMuseumBackReception::Create},
        {EScreen::MuseumMapPuzzle, &CMuseumMapPuzzle::Create},
        {EScreen::FerrandShow, &CFerrandShow::Create},
        {EScreen::FerrandArm, &CFerrandArm::Create},
        {EScreen::IxtlacoyaShow, &CIxtlacoyaShow::Create},
        {EScreen::IxtlacoyaMiniGame, &CIxtlacoyaMiniGame::Create},
        {EScreen::Chamber, &CChamber::Create},
        {EScreen::StorageRoom, &CStorageRoom::Create},
        {EScreen::MuseumBibliotheque, &CMuseumBibliotheque::Create},
        {EScreen::MuseumScale, &CMuseumScaleWindow::Create},
        {EScreen::DarkRoom, &CDarkRoom::Create},
        {EScreen::DarkRoomPuzzle, &CDarkRoomPuzzle::Create},
        // The library of the map and the blade
        {EScreen::ElBibliotheque, &CElBibliotheque::Create},
        {EScreen::ElbibRestaurator, &CElbibRestaurator::Create},
        // The village
        {EScreen::VillageLandingStage, &CVillageLandingStage::Create},
        {EScreen::BoatEngine, &CBoatEngine::Create},
        {EScreen::VillageMerchantHouse, &CVillageMerchantHouse::Create},
        {EScreen::CardPuzzle, &CCardPuzzle::Create},
        {EScreen::VillageStorage, &CVillageStorage::Create},
        {EScreen::VillageProfHouse, &CVillageProfHouse::Create},
        // The temples
        {EScreen::ResearchArea, &CResearchArea::Create},
        {EScreen::EarthTempleDoor, &CEarthTempleDoor::Create},
        {EScreen::FireTempleDoor, &CFireTempleDoor::Create},
        {EScreen::AirTempleDoor, &CAirTempleDoor::Create},
        {EScreen::WaterTempleDoor, &CWaterTempleDoor::Create},
        {EScreen::EarthTempleOltar, &CEarthTempleOltar::Create},
        {EScreen::EarthTempleOltarMini, &CEarthTempleOltarMini::Create},
        {EScreen::WaterTempleOltar, &CWaterTempleOltar::Create},
        {EScreen::WaterTempleOltarMini, &CWaterTempleOltarMini::Create},
        {EScreen::FireTempleOltar, &CFireTempleOltar::Create},
        {EScreen::FireTempleOltarMini, &CFireTempleOltarMini::Create},
        {EScreen::AirTempleOltar, &CAirTempleOltar::Create},
        {EScreen::AirTempleOltarMini, &CAirTempleOltarMini::Create},
        {EScreen::MainTempleDoor, &CMainTempleDoor::Create},
        {EScreen::MainTempleOltar, &CMainTempleOltar::Create},
        // The maps
        {EScreen::ChapterMap, &CGameMaps::Create},
        {EScreen::SiteMap, &CMapsWnd::Create},
    };
    return classes;
}

const TWindowTypes& ScreenWindowTypes()
{
    static const TWindowTypes types = [] {
        TWindowTypes made;
        for (const TScreenClass& screen : ScreenClasses()) {
            const TScreenRow* row = FindScreenRow(ScreenId(screen.screen));
            if (row && row->windowType)
                made.push_back({row->windowType, screen.creator});
            else
                TraceLog("screen %d has a class but no window type in the screen table", ScreenId(screen.screen));
        }
        return made;
    }();
    return types;
}
