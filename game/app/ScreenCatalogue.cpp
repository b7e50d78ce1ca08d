#include "game/app/ScreenCatalogue.h"

#include <algorithm>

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

namespace {

using enum TScreenKind;

TMapPlace On(TScreenMap map, const char* area, const char* openedBy = nullptr) { return {map, area, 0, 0, openedBy}; }
TMapPlace At(TScreenMap map, int32_t x, int32_t y, const char* openedBy = nullptr)
{
    return {map, nullptr, x, y, openedBy};
}

}  // namespace

// A screen's row: its id, window type, class, kind and map place.
const std::vector<TScreenEntry>& GetScreenCatalogue()
{
    static const std::vector<TScreenEntry> screens = {
        {-1, "MainMenu", &CMainMenu::Create, Menu, {}},
        // The professor's house
        {10001, "profhausewindow", &CProfHause::Create, Location, On(TScreenMap::Chapter, "Profhause")},
        // The safe and the bag open on hunts: they have the scenes' bars.
        {20001, "ProfsafeWindow", &CProfSafeWindow::Create, Location, {}},
        {20002, "ProfPuzzleWindow", &CProfPuzzleWindow::Create, Puzzle, {}},
        {20007, "ProfbagWindow", &CProfBagWindow::Create, Location, {}},
        // The museum
        {10002, "museumbackwindow", &CMuseumBack::Create, Location,
         On(TScreenMap::Chapter, "Museum", "ProfHauseFinished")},
        {10003, "museumbackreceptionwindow", &CMuseumBackReception::Create, Location, {}},
        {20003, "museummappuzzlewindow", &CMuseumMapPuzzle::Create, Puzzle, {}},
        {10004, "ferrandshowwindow", &CFerrandShow::Create, Location, At(TScreenMap::Museum, 458, 391)},
        // The arm opens on a hunt: it has the scenes' bars.
        {20004, "ferrandarmwindow", &CFerrandArm::Create, Location, {}},
        {10005, "ixtlacoyawindow", &CIxtlacoyaShow::Create, Location, At(TScreenMap::Museum, 458, 290)},
        {20009, "IxtlacoyaMiniGameWindow", &CIxtlacoyaMiniGame::Create, MiniGame, {}},
        {10006, "chamberwindow", &CChamber::Create, Location, At(TScreenMap::Museum, 570, 281)},
        {10007, "storageroomwindow", &CStorageRoom::Create, Location, At(TScreenMap::Museum, 530, 290)},
        {10008, "museumbibiliothecwindow", &CMuseumBibliotheque::Create, Location, At(TScreenMap::Museum, 552, 426)},
        {20006, "MuseumScaleWindow", &CMuseumScaleWindow::Create, Puzzle, {}},
        {10009, "darkroomwindow", &CDarkRoom::Create, Location,
         At(TScreenMap::Museum, 455, 453, "MuseumBibDoorOpened")},
        {20005, "darkroompuzzlewindow", &CDarkRoomPuzzle::Create, Puzzle, {}},
        // The library of the map and the blade
        {10010, "elbibliothequewindow", &CElBibliotheque::Create, Location,
         On(TScreenMap::Chapter, "Airport", "MuseumFinished")},
        // The restorer takes its blade from the inventory: it has the
        // scenes' bars.
        {20008, "restauratorwindow", &CElbibRestaurator::Create, Location, {}},
        // The village
        {10011, "landing_stagewindow", &CVillageLandingStage::Create, Location, On(TScreenMap::Village, "halasz")},
        {20020, "boatenginewindow", &CBoatEngine::Create, Puzzle, {}},
        {10012, "merchant_housewindow", &CVillageMerchantHouse::Create, Location, On(TScreenMap::Village, "kereskedo")},
        {20021, "cardpuzzlewindow", &CCardPuzzle::Create, Puzzle, {}},
        {10013, "village_storagewindow", &CVillageStorage::Create, Location, On(TScreenMap::Village, "raktar")},
        {10014, "village_prof_housewindow", &CVillageProfHouse::Create, Location, At(TScreenMap::Village, 620, 230)},
        // The temples
        // The camp keeps a place on the temple map, which it is the first
        // to open.
        {10015, "research_areawindow", &CResearchArea::Create, Location, On(TScreenMap::Temples, "camp")},
        {10016, "earth_temple_doorwindow", &CEarthTempleDoor::Create, Location, On(TScreenMap::Temples, "t1")},
        {10017, "fire_temple_doorwindow", &CFireTempleDoor::Create, Location, On(TScreenMap::Temples, "t2")},
        {10018, "air_temple_doorwindow", &CAirTempleDoor::Create, Location, On(TScreenMap::Temples, "t4")},
        {10019, "water_temple_doorwindow", &CWaterTempleDoor::Create, Location, On(TScreenMap::Temples, "t3")},
        // No screen was made of this id: the great temple's place on the
        // temple map leads to its door.
        {10020, nullptr, nullptr, Location, {}},
        // A temple's place leads into its hall once its door is open, while
        // the hall holds work.
        {10021, "earth_templewindow", &CEarthTempleOltar::Create, Location,
         On(TScreenMap::Temples, "t1", "EarthTempleDoorFinished")},
        {20022, "earth_templewindow_mini", &CEarthTempleOltarMini::Create, MiniGame, {}},
        {10022, "water_templewindow", &CWaterTempleOltar::Create, Location,
         On(TScreenMap::Temples, "t3", "WaterTempleDoorFinished")},
        {20023, "water_templewindow_mini", &CWaterTempleOltarMini::Create, MiniGame, {}},
        {10023, "fire_templewindow", &CFireTempleOltar::Create, Location,
         On(TScreenMap::Temples, "t2", "FireTempleDoorFinished")},
        {20024, "fire_templewindow_mini", &CFireTempleOltarMini::Create, MiniGame, {}},
        {10024, "air_templewindow", &CAirTempleOltar::Create, Location,
         On(TScreenMap::Temples, "t4", "AirTempleDoorFinished")},
        {20025, "air_templewindow_mini", &CAirTempleOltarMini::Create, MiniGame, {}},
        {10025, "main_temple_doorwindow", &CMainTempleDoor::Create, Location, On(TScreenMap::Temples, "fotemplom")},
        // The last puzzle and the end screen over the whole screen: no
        // scene panel, no map.
        {10026, "main_temple_oltar_window", &CMainTempleOltar::Create, Finale, {}},
        // The maps
        {30001, "MapsWindow", &CGameMaps::Create, Map, {}},
        {30002, "MapsWnd", &CMapsWnd::Create, Map, {}},
    };
    return screens;
}

std::string TScreenEntry::Script() const
{
    static const CScreenTable table;
    return table.GetScript(id).CStr();
}

std::string TScreenEntry::Name() const
{
    const std::string script = Script();
    const std::string folder = "scripts/", extension = ".lua";
    if (script.size() <= folder.size() + extension.size())
        return std::string();
    return script.substr(folder.size(), script.size() - folder.size() - extension.size());
}

std::string TScreenEntry::Picture() const
{
    const std::string name = Name();
    return name.empty() ? std::string() : "images/backgrounds/" + name + "/" + name + ".png";
}

const TScreenEntry* FindScreenEntry(int32_t id)
{
    const std::vector<TScreenEntry>& screens = GetScreenCatalogue();
    const auto it = std::find_if(screens.begin(), screens.end(), [id](const TScreenEntry& e) { return e.id == id; });
    return it == screens.end() ? nullptr : &*it;
}

const TWindowTypes& ScreenWindowTypes()
{
    static const TWindowTypes types = [] {
        TWindowTypes made;
        for (const TScreenEntry& screen : GetScreenCatalogue())
            if (screen.windowType)
                made.push_back({screen.windowType, screen.creator});
        return made;
    }();
    return types;
}
