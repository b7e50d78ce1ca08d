/*
 * Accepts a statistics handler without effect and logs each module it declines to load.
 */
#include "win32/OnlineLink.h"

#include "core/base/Log.h"

void AddStatisticsHandler(TStatisticsHandlerKind) {}

bool LoadGameStateModule(const TString& fileName)
{
    TraceLog("Game-state module %s skipped: modules are not supported yet.", fileName.CStr());
    return false;
}
