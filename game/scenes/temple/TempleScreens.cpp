#include "game/scenes/temple/TempleScreens.h"

#include "game/scenes/temple/FireTempleOltarMini.h"
#include "game/scenes/temple/MainTempleDoor.h"
#include "game/scenes/temple/MainTempleOltar.h"
#include "game/scenes/temple/ResearchArea.h"
#include "game/scenes/temple/TempleDoor.h"
#include "game/scenes/temple/TempleOltar.h"
#include "game/scenes/temple/TempleOltarMini.h"
#include "game/scenes/temple/WaterTempleOltarMini.h"
#include "game/shell/ProgressKeys.h"

namespace {

using enum TScreenKind;
using enum TScreenMap;
using enum EScreen;

}  // namespace

std::span<const TScreenRow> TempleScreens()
{
    static const TScreenRow screens[] = {
        // The camp keeps a place on the temple map, which it is the first
        // to open, so that its search can be taken up again.
        {ScreenId(ResearchArea),
         "scripts/research_area.lua",
         "research_areawindow",
         Location,
         {.map = Temples, .window = "camp", .title = "map_camp_title", .searched = true},
         &CResearchArea::Create},
        // An element temple's place leads to its door, and into its hall
        // once the door is open, while the hall holds work; the temple is
        // searched in its hall.
        {ScreenId(EarthTempleDoor),
         "scripts/earth_temple_door.lua",
         "earth_temple_doorwindow",
         Location,
         {.map = Temples, .window = "t1", .title = "map_earth_temple_title"},
         &CEarthTempleDoor::Create},
        {ScreenId(FireTempleDoor),
         "scripts/fire_temple_door.lua",
         "fire_temple_doorwindow",
         Location,
         {.map = Temples, .window = "t2", .title = "map_fire_temple_title"},
         &CFireTempleDoor::Create},
        {ScreenId(AirTempleDoor),
         "scripts/air_temple_door.lua",
         "air_temple_doorwindow",
         Location,
         {.map = Temples, .window = "t4", .title = "map_air_temple_title"},
         &CAirTempleDoor::Create},
        {ScreenId(WaterTempleDoor),
         "scripts/water_temple_door.lua",
         "water_temple_doorwindow",
         Location,
         {.map = Temples, .window = "t3", .title = "map_water_temple_title"},
         &CWaterTempleDoor::Create},
        // The great temple's place on the temple map leads to its door.
        {ScreenId(MainTemple), nullptr, nullptr, Location, {}},
        {ScreenId(EarthTempleOltar),
         "scripts/earth_temple.lua",
         "earth_templewindow",
         Location,
         {.map = Temples, .window = "t1", .openedBy = ProgressKey::EarthTempleDoorFinished, .searched = true},
         &CEarthTempleOltar::Create},
        {ScreenId(EarthTempleOltarMini),
         "scripts/earth_temple_mini.lua",
         "earth_templewindow_mini",
         MiniGame,
         {},
         &CEarthTempleOltarMini::Create},
        {ScreenId(WaterTempleOltar),
         "scripts/water_temple.lua",
         "water_templewindow",
         Location,
         {.map = Temples, .window = "t3", .openedBy = ProgressKey::WaterTempleDoorFinished, .searched = true},
         &CWaterTempleOltar::Create},
        {ScreenId(WaterTempleOltarMini),
         "scripts/water_temple_mini.lua",
         "water_templewindow_mini",
         MiniGame,
         {},
         &CWaterTempleOltarMini::Create},
        {ScreenId(FireTempleOltar),
         "scripts/fire_temple.lua",
         "fire_templewindow",
         Location,
         {.map = Temples, .window = "t2", .openedBy = ProgressKey::FireTempleDoorFinished, .searched = true},
         &CFireTempleOltar::Create},
        {ScreenId(FireTempleOltarMini),
         "scripts/fire_temple_mini.lua",
         "fire_templewindow_mini",
         MiniGame,
         {},
         &CFireTempleOltarMini::Create},
        {ScreenId(AirTempleOltar),
         "scripts/air_temple.lua",
         "air_templewindow",
         Location,
         {.map = Temples, .window = "t4", .openedBy = ProgressKey::AirTempleDoorFinished, .searched = true},
         &CAirTempleOltar::Create},
        {ScreenId(AirTempleOltarMini),
         "scripts/air_temple_mini.lua",
         "air_templewindow_mini",
         MiniGame,
         {},
         &CAirTempleOltarMini::Create},
        // The great temple's door is no search: the crystals set in it are
        // its work.
        {ScreenId(MainTempleDoor),
         "scripts/main_temple_door.lua",
         "main_temple_doorwindow",
         Location,
         {.map = Temples, .window = "fotemplom", .title = "map_great_temple_title"},
         &CMainTempleDoor::Create},
        // The last puzzle and the end screen over the whole screen: no
        // scene panel, no map.
        {ScreenId(MainTempleOltar),
         "scripts/main_temple_oltar.lua",
         "main_temple_oltar_window",
         Finale,
         {},
         &CMainTempleOltar::Create},
    };
    return screens;
}
