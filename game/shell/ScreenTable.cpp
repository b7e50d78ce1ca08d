#include "game/shell/ScreenTable.h"

#include <utility>

namespace {

const std::pair<int32_t, const char*> kScreens[] = {
    {-1, "scripts/mainmenu.lua"},
    {10001, "scripts/profhause.lua"},
    {10002, "scripts/museumback.lua"},
    {10003, "scripts/museumbackreception.lua"},
    {10004, "scripts/ferrandshow.lua"},
    {10005, "scripts/ixtlacoya.lua"},
    {10006, "scripts/chamber.lua"},
    {10007, "scripts/storageroom.lua"},
    {10008, "scripts/museumbibiliothec.lua"},
    {10009, "scripts/darkroom.lua"},
    {10010, "scripts/elbibliotheque.lua"},
    {10011, "scripts/landing_stage.lua"},
    {10012, "scripts/merchant_house.lua"},
    {10013, "scripts/village_storage.lua"},
    {10014, "scripts/village_prof_house.lua"},
    {10015, "scripts/research_area.lua"},
    {10016, "scripts/earth_temple_door.lua"},
    {10017, "scripts/fire_temple_door.lua"},
    {10018, "scripts/air_temple_door.lua"},
    {10019, "scripts/water_temple_door.lua"},
    {10021, "scripts/earth_temple.lua"},
    {10022, "scripts/water_temple.lua"},
    {10023, "scripts/fire_temple.lua"},
    {10024, "scripts/air_temple.lua"},
    {10025, "scripts/main_temple_door.lua"},
    {10026, "scripts/main_temple_oltar.lua"},
    {20022, "scripts/earth_temple_mini.lua"},
    {20023, "scripts/water_temple_mini.lua"},
    {20024, "scripts/fire_temple_mini.lua"},
    {20025, "scripts/air_temple_mini.lua"},
    {30001, "scripts/chapter01maps.lua"},
    {30002, "scripts/museummap.lua"},
    {20003, "scripts/museummappuzzle.lua"},
    {20002, "scripts/profpuzle.lua"},
    {20001, "scripts/profsafe.lua"},
    {20004, "scripts/ferrandarm.lua"},
    {20005, "scripts/darkroompuzzle.lua"},
    {20006, "scripts/museumscale.lua"},
    {20007, "scripts/profbag.lua"},
    {20008, "scripts/restaurator.lua"},
    {20009, "scripts/ixtlacoya_minigame.lua"},
    {20020, "scripts/boatengine.lua"},
    {20021, "scripts/cardpuzzle.lua"},
};

}  // namespace

CScreenTable::CScreenTable()
{
    for (const auto& [id, script] : kScreens)
        mScripts.emplace(id, script);
}

TString CScreenTable::GetScript(int32_t id) const
{
    auto it = mScripts.find(id);
    return it == mScripts.end() ? TString() : it->second;
}
