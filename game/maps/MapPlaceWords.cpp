/*
 * Opens the popup by running a Lua DisplayDialog call for the map.
 */
#include "game/maps/MapPlaceWords.h"

#include "core/base/String.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/AskedBox.h"

void SayWhyThePlaceIsNotEntered(TWindow* map, const char* label)
{
    // The label lands inside a single-quoted Lua string, so it must contain no quote.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->DoLuaString(map, TString("DisplayDialog{'scripts/general_text_box.lua', body='") + label + "'" +
                                      kAskedBoxField + "};");
}
