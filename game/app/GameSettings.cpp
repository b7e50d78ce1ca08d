/*
 * Passes each key and value of kGameSettings to the framework's configuration, in the table's
 * order.
 */
#include "game/app/GameSettings.h"

#include "core/settings/Config.h"

void SetGameSettings()
{
    for (const TGameSetting& setting : kGameSettings)
        SetConfig(setting.key, setting.value);
}
