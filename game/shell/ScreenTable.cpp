#include "game/shell/ScreenTable.h"

#include <algorithm>

#include "game/shell/ProgressKeys.h"

namespace {

using enum TScreenKind;
using enum TScreenMap;
using enum EScreen;

}  // namespace

// A screen's row: its id, script, window type, kind and map place.
std::span<const TScreenRow> ScreenRows()
{
    static const TScreenRow screens[] = {
        {ScreenId(MainMenu), "scripts/mainmenu.lua", "MainMenu", Menu, {}},
        // The professor's house
        {ScreenId(ProfHause),
         "scripts/profhause.lua",
         "profhausewindow",
         Location,
         {.map = Chapter, .window = "Profhause"}},
        // The safe and the bag open on hunts: they have the scenes' bars.
        {ScreenId(ProfSafe), "scripts/profsafe.lua", "ProfsafeWindow", Location, {}},
        {ScreenId(ProfPuzzle), "scripts/profpuzle.lua", "ProfPuzzleWindow", Puzzle, {}},
        {ScreenId(ProfBag), "scripts/profbag.lua", "ProfbagWindow", Location, {}},
        // The museum; the plan's rooms are fixed areas, whose right and
        // bottom edges lie just outside them.
        {ScreenId(MuseumBack),
         "scripts/museumback.lua",
         "museumbackwindow",
         Location,
         {.map = Chapter, .window = "Museum", .openedBy = ProgressKey::ProfHauseFinished}},
        {ScreenId(MuseumBackReception), "scripts/museumbackreception.lua", "museumbackreceptionwindow", Location, {}},
        {ScreenId(MuseumMapPuzzle), "scripts/museummappuzzle.lua", "museummappuzzlewindow", Puzzle, {}},
        {ScreenId(FerrandShow),
         "scripts/ferrandshow.lua",
         "ferrandshowwindow",
         Location,
         {.map = Museum, .area = {408, 352, 508, 431}, .title = "map01_ferrand_title", .searched = true}},
        // The arm opens on a hunt: it has the scenes' bars.
        {ScreenId(FerrandArm), "scripts/ferrandarm.lua", "ferrandarmwindow", Location, {}},
        {ScreenId(IxtlacoyaShow),
         "scripts/ixtlacoya.lua",
         "ixtlacoyawindow",
         Location,
         {.map = Museum, .area = {408, 248, 508, 333}, .title = "map01_ixtlacoya_title", .searched = true}},
        {ScreenId(IxtlacoyaMiniGame), "scripts/ixtlacoya_minigame.lua", "IxtlacoyaMiniGameWindow", MiniGame, {}},
        {ScreenId(Chamber),
         "scripts/chamber.lua",
         "chamberwindow",
         Location,
         {.map = Museum, .area = {552, 257, 588, 305}, .title = "map01_chamber_title", .searched = true}},
        {ScreenId(StorageRoom),
         "scripts/storageroom.lua",
         "storageroomwindow",
         Location,
         {.map = Museum, .area = {508, 248, 552, 333}, .title = "map01_storage_room_title", .searched = true}},
        {ScreenId(MuseumBibliotheque),
         "scripts/museumbibiliothec.lua",
         "museumbibiliothecwindow",
         Location,
         {.map = Museum, .area = {508, 384, 596, 469}, .title = "map01_bibliotheque_title", .searched = true}},
        {ScreenId(MuseumScale), "scripts/museumscale.lua", "MuseumScaleWindow", Puzzle, {}},
        // The plan hides the dark room until its door is open.
        {ScreenId(DarkRoom),
         "scripts/darkroom.lua",
         "darkroomwindow",
         Location,
         {.map = Museum,
          .area = {408, 437, 503, 469},
          .openedBy = ProgressKey::MuseumBibDoorOpened,
          .title = "map01_darkroom_title",
          .searched = true}},
        {ScreenId(DarkRoomPuzzle), "scripts/darkroompuzzle.lua", "darkroompuzzlewindow", Puzzle, {}},
        // The library of the map and the blade
        {ScreenId(ElBibliotheque),
         "scripts/elbibliotheque.lua",
         "elbibliothequewindow",
         Location,
         {.map = Chapter, .window = "Airport", .openedBy = ProgressKey::MuseumFinished}},
        // The restorer takes its blade from the inventory: it has the
        // scenes' bars.
        {ScreenId(ElbibRestaurator), "scripts/restaurator.lua", "restauratorwindow", Location, {}},
        // The village
        {ScreenId(VillageLandingStage),
         "scripts/landing_stage.lua",
         "landing_stagewindow",
         Location,
         {.map = Village, .window = "halasz", .title = "map_landing_stage_title", .searched = true}},
        {ScreenId(BoatEngine), "scripts/boatengine.lua", "boatenginewindow", Puzzle, {}},
        {ScreenId(VillageMerchantHouse),
         "scripts/merchant_house.lua",
         "merchant_housewindow",
         Location,
         {.map = Village, .window = "kereskedo", .title = "map_merchant_title", .searched = true}},
        {ScreenId(CardPuzzle), "scripts/cardpuzzle.lua", "cardpuzzlewindow", Puzzle, {}},
        {ScreenId(VillageStorage),
         "scripts/village_storage.lua",
         "village_storagewindow",
         Location,
         {.map = Village, .window = "raktar", .title = "map_storehouse_title", .searched = true}},
        // The lodging is hit by its fixed area, not by its window.
        {ScreenId(VillageProfHouse),
         "scripts/village_prof_house.lua",
         "village_prof_housewindow",
         Location,
         {.map = Village,
          .window = "hotel",
          .area = {582, 175, 658, 282},
          .title = "map_lodging_title",
          .searched = true}},
        // The temples
        // The camp keeps a place on the temple map, which it is the first
        // to open, so that its search can be taken up again.
        {ScreenId(ResearchArea),
         "scripts/research_area.lua",
         "research_areawindow",
         Location,
         {.map = Temples, .window = "camp", .title = "map_camp_title", .searched = true}},
        // An element temple's place leads to its door, and into its hall
        // once the door is open, while the hall holds work; the temple is
        // searched in its hall.
        {ScreenId(EarthTempleDoor),
         "scripts/earth_temple_door.lua",
         "earth_temple_doorwindow",
         Location,
         {.map = Temples, .window = "t1", .title = "map_earth_temple_title"}},
        {ScreenId(FireTempleDoor),
         "scripts/fire_temple_door.lua",
         "fire_temple_doorwindow",
         Location,
         {.map = Temples, .window = "t2", .title = "map_fire_temple_title"}},
        {ScreenId(AirTempleDoor),
         "scripts/air_temple_door.lua",
         "air_temple_doorwindow",
         Location,
         {.map = Temples, .window = "t4", .title = "map_air_temple_title"}},
        {ScreenId(WaterTempleDoor),
         "scripts/water_temple_door.lua",
         "water_temple_doorwindow",
         Location,
         {.map = Temples, .window = "t3", .title = "map_water_temple_title"}},
        // The great temple's place on the temple map leads to its door.
        {ScreenId(MainTemple), nullptr, nullptr, Location, {}},
        {ScreenId(EarthTempleOltar),
         "scripts/earth_temple.lua",
         "earth_templewindow",
         Location,
         {.map = Temples, .window = "t1", .openedBy = ProgressKey::EarthTempleDoorFinished, .searched = true}},
        {ScreenId(EarthTempleOltarMini), "scripts/earth_temple_mini.lua", "earth_templewindow_mini", MiniGame, {}},
        {ScreenId(WaterTempleOltar),
         "scripts/water_temple.lua",
         "water_templewindow",
         Location,
         {.map = Temples, .window = "t3", .openedBy = ProgressKey::WaterTempleDoorFinished, .searched = true}},
        {ScreenId(WaterTempleOltarMini), "scripts/water_temple_mini.lua", "water_templewindow_mini", MiniGame, {}},
        {ScreenId(FireTempleOltar),
         "scripts/fire_temple.lua",
         "fire_templewindow",
         Location,
         {.map = Temples, .window = "t2", .openedBy = ProgressKey::FireTempleDoorFinished, .searched = true}},
        {ScreenId(FireTempleOltarMini), "scripts/fire_temple_mini.lua", "fire_templewindow_mini", MiniGame, {}},
        {ScreenId(AirTempleOltar),
         "scripts/air_temple.lua",
         "air_templewindow",
         Location,
         {.map = Temples, .window = "t4", .openedBy = ProgressKey::AirTempleDoorFinished, .searched = true}},
        {ScreenId(AirTempleOltarMini), "scripts/air_temple_mini.lua", "air_templewindow_mini", MiniGame, {}},
        // The great temple's door is no search: the crystals set in it are
        // its work.
        {ScreenId(MainTempleDoor),
         "scripts/main_temple_door.lua",
         "main_temple_doorwindow",
         Location,
         {.map = Temples, .window = "fotemplom", .title = "map_great_temple_title"}},
        // The last puzzle and the end screen over the whole screen: no
        // scene panel, no map.
        {ScreenId(MainTempleOltar), "scripts/main_temple_oltar.lua", "main_temple_oltar_window", Finale, {}},
        // The maps
        {ScreenId(ChapterMap), "scripts/chapter01maps.lua", "MapsWindow", Map, {}},
        {ScreenId(SiteMap), "scripts/museummap.lua", "MapsWnd", Map, {}},
    };
    return screens;
}

std::string TScreenRow::Name() const
{
    const std::string folder = "scripts/", extension = ".lua";
    const std::string path = script ? script : "";
    if (path.size() <= folder.size() + extension.size())
        return std::string();
    return path.substr(folder.size(), path.size() - folder.size() - extension.size());
}

std::string TScreenRow::Picture() const
{
    const std::string name = Name();
    return name.empty() ? std::string() : "images/backgrounds/" + name + "/" + name + ".png";
}

const TScreenRow* FindScreenRow(int32_t id)
{
    const std::span<const TScreenRow> screens = ScreenRows();
    const auto it = std::find_if(screens.begin(), screens.end(), [id](const TScreenRow& row) { return row.id == id; });
    return it == screens.end() ? nullptr : &*it;
}

TString ScreenScript(int32_t id)
{
    const TScreenRow* row = FindScreenRow(id);
    return row && row->script ? TString(row->script) : TString();
}

namespace {

bool IsAt(const TScreenRow& row, TScreenMap map, const char* window)
{
    return row.place.map == map && row.place.window && window && std::string(window) == row.place.window;
}

}  // namespace

const TScreenRow* FindScreenAtPlace(TScreenMap map, const char* window)
{
    const TScreenRow* found = nullptr;
    for (const TScreenRow& row : ScreenRows())
        if (IsAt(row, map, window) && (!found || (found->place.openedBy && !row.place.openedBy)))
            found = &row;
    return found;
}

const TScreenRow* FindSearchedAtPlace(TScreenMap map, const char* window)
{
    for (const TScreenRow& row : ScreenRows())
        if (IsAt(row, map, window) && row.place.searched)
            return &row;
    return nullptr;
}
