#pragma once
#include <memory>

#include "host/system/Clock.h"
#include "host/system/DiagnosticReport.h"
#include "host/system/FileSystem.h"
#include "host/system/Folders.h"
#include "host/system/Identity.h"
#include "host/system/Modules.h"
#include "host/system/Process.h"
#include "host/system/SingleInstance.h"
#include "host/system/VersionInfo.h"

// One instance of each host service. The platform object owns this and hands
// the services to the code that needs them; tests build it from fakes
// (TFakeHost).
struct THostServices {
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IProcess> process;
    std::unique_ptr<IFolders> folders;
    std::unique_ptr<IFileSystem> files;
    std::unique_ptr<IModules> modules;
    std::unique_ptr<ISingleInstance> instance;
    std::unique_ptr<IIdentity> identity;
    std::unique_ptr<IVersionInfo> version;
    std::unique_ptr<IDiagnosticReport> diagnostics;

    // The Linux backends.
    static std::unique_ptr<THostServices> CreateLinux();
};
