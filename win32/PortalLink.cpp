/*
 * Leaves the portal and statistics handlers unmade, and answers each module load with a log line
 * and false.
 */
#include "win32/PortalLink.h"

#include "core/base/Log.h"

void CreateMsnPortalHandler() {}
void CreateZylomPortalHandler() {}
void CreateAolPortalHandler() {}
void AddStatisticsHandler(TStatisticsHandlerKind) {}

bool LoadGameStateModule(const TString& fileName)
{
    TraceLog("Game-state module %s skipped: modules are not supported yet.", fileName.CStr());
    return false;
}
