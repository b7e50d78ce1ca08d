#pragma once
#include <memory>

#include "host/system/FakeClock.h"
#include "host/system/FakeDiagnosticReport.h"
#include "host/system/FakeFileSystem.h"
#include "host/system/FakeFolders.h"
#include "host/system/FakeIdentity.h"
#include "host/system/FakeModules.h"
#include "host/system/FakeProcess.h"
#include "host/system/FakeSingleInstance.h"
#include "host/system/FakeVersionInfo.h"
#include "host/system/HostServices.h"
#include "host/system/TempFolder.h"

// Host services made of fakes, for tests. Everything on disk lives in one
// temporary root folder: the program sits in "<root>/program/" (the module
// folder), the working folder starts at "<root>/work", and the special folders
// are below "<root>/folders". The typed accessors reach the fakes' knobs.
class TFakeHost {
public:
    TFakeHost();

    THostServices& Services() { return *mServices; }
    const std::string& Root() const { return mRoot.Path(); }

    TFakeClock& Clock() { return *mClock; }
    TFakeProcess& Process() { return *mProcess; }
    TFakeFolders& Folders() { return *mFolders; }
    TFakeFileSystem& Files() { return *mFiles; }
    TFakeModules& Modules() { return *mModules; }
    TFakeSingleInstance& Instance() { return *mInstance; }
    TFakeIdentity& Identity() { return *mIdentity; }
    TFakeVersionInfo& Version() { return *mVersion; }
    TFakeDiagnosticReport& Diagnostics() { return *mDiagnostics; }

private:
    TTempFolder mRoot;
    std::unique_ptr<THostServices> mServices;
    TFakeClock* mClock;
    TFakeProcess* mProcess;
    TFakeFolders* mFolders;
    TFakeFileSystem* mFiles;
    TFakeModules* mModules;
    TFakeSingleInstance* mInstance;
    TFakeIdentity* mIdentity;
    TFakeVersionInfo* mVersion;
    TFakeDiagnosticReport* mDiagnostics;
};
