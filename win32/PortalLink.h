#pragma once
// The online services the run function starts: the portal handlers chosen by
// the command line, the statistics handler the settings chose and the
// game-state modules found beside the program. Until those services are
// built, no handler is made and no module loads.

#include "core/settings/SettingsStatistics.h"
#include "core/base/String.h"

void CreateMsnPortalHandler();
void CreateZylomPortalHandler();
void CreateAolPortalHandler();
// Adds the chosen statistics handler to the game state.
void AddStatisticsHandler(TStatisticsHandlerKind kind);
// Loads one game-state module and adds its handler; false when it cannot.
bool LoadGameStateModule(const TString& fileName);
