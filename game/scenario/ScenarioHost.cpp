/*
 * Holds the one installed host, which is not owned here.
 */
#include "game/scenario/ScenarioHost.h"

namespace {

IScenarioHost* gHost = nullptr;

}  // namespace

IScenarioHost* IScenarioHost::GetInstance() { return gHost; }

void IScenarioHost::SetInstance(IScenarioHost* host) { gHost = host; }
