#pragma once
#include <memory>

#include "host/FakeClock.h"
#include "host/FakeFileSystem.h"
#include "host/FakeFolders.h"
#include "host/FakeIdentity.h"
#include "host/FakeModules.h"
#include "host/FakeProcess.h"
#include "host/FakeSingleInstance.h"
#include "host/FakeVersionInfo.h"
#include "host/HostServices.h"
#include "host/TempFolder.h"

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
};
