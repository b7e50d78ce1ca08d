/*
 * Builds the set of Linux backends behind the host service interfaces and hands it over whole, so
 * the caller owns every service in it.
 */
#include "host/system/HostServices.h"

#include "host/system/BuiltinVersionInfo.h"
#include "host/system/LinuxClock.h"
#include "host/system/LinuxDiagnosticReport.h"
#include "host/system/LinuxFileSystem.h"
#include "host/system/LinuxFolders.h"
#include "host/system/LinuxIdentity.h"
#include "host/system/LinuxModules.h"
#include "host/system/LinuxProcess.h"
#include "host/system/LinuxSingleInstance.h"

std::unique_ptr<THostServices> THostServices::CreateLinux()
{
    auto services = std::make_unique<THostServices>();
    auto process = std::make_unique<TLinuxProcess>();
    // The module folder is read before the next line moves the process object into the set, which
    // leaves the local pointer null.
    services->modules = std::make_unique<TLinuxModules>(process->GetModuleFolder());
    services->process = std::move(process);
    services->clock = std::make_unique<TLinuxClock>();
    services->instance = std::make_unique<TLinuxSingleInstance>();
    services->folders = std::make_unique<TLinuxFolders>();
    services->files = std::make_unique<TLinuxFileSystem>();
    services->identity = std::make_unique<TLinuxIdentity>();
    services->version = std::make_unique<TBuiltinVersionInfo>();
    services->diagnostics = std::make_unique<TLinuxDiagnosticReport>();
    return services;
}
