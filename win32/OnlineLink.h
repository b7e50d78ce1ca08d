#pragma once
// The online services the run function and the settings start-up start
// besides the portal handlers: the statistics handler the settings chose
// and the game-state modules found beside the program. Until those services
// are built, no statistics handler is made and no module loads.

#include "core/settings/SettingsStatistics.h"
#include "core/base/String.h"

// Adds the chosen statistics handler to the game state.
void AddStatisticsHandler(TStatisticsHandlerKind kind);
// Loads one game-state module and adds its handler; false when it cannot.
bool LoadGameStateModule(const TString& fileName);
