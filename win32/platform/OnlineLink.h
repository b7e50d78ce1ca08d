#pragma once
// The online services the run function and the settings start-up start
// besides the portal handlers: the statistics handler the settings chose
// and the game-state modules found beside the program.

#include "core/settings/SettingsStatistics.h"
#include "core/base/String.h"

class TPlatformImpl;

// Adds the chosen statistics handler to the game state. Its system
// information report names the graphics device's capabilities (without a
// graphics device, it is written as on a machine without one).
void AddStatisticsHandler(TPlatformImpl& platform, TStatisticsHandlerKind kind);
// Loads one game-state module and adds its handler; false when it cannot.
bool LoadGameStateModule(TPlatformImpl& platform, const TString& fileName);
