/*
 * Builds the full set of host services for a Linux run, one implementation per service, and passes
 * its ownership to the caller.
 */
#include "host/HostServices.h"

#include "host/BuiltinVersionInfo.h"
#include "host/LinuxClock.h"
#include "host/LinuxFileSystem.h"
#include "host/LinuxFolders.h"
#include "host/LinuxIdentity.h"
#include "host/LinuxModules.h"
#include "host/LinuxProcess.h"
#include "host/LinuxSingleInstance.h"

std::unique_ptr<THostServices> THostServices::CreateLinux() {
  auto services = std::make_unique<THostServices>();
  auto process = std::make_unique<TLinuxProcess>();
  // The modules need the folder that the process service reports, so the process is made first and
  // moved into the set only afterwards; the local pointer is null from then on.
  services->modules = std::make_unique<TLinuxModules>(process->GetModuleFolder());
  services->process = std::move(process);
  services->clock = std::make_unique<TLinuxClock>();
  services->folders = std::make_unique<TLinuxFolders>();
  services->files = std::make_unique<TLinuxFileSystem>();
  services->instance = std::make_unique<TLinuxSingleInstance>();
  services->identity = std::make_unique<TLinuxIdentity>();
  services->version = std::make_unique<TBuiltinVersionInfo>();
  return services;
}
