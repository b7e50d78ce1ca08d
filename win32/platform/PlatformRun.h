#pragma once
// The framework's run function: reads the command line, starts the platform,
// opens the main window, calls the game's main function and shuts everything
// down when it returns.

#include "win32/platform/PlatformImpl.h"

// The game's main function, handed the running platform; it returns the
// program's exit status.
using TGameMain = int (*)(TPlatform& platform);

// On the Linux services. Returns the game's main function's status when it
// has returned and the platform is gone, or 1 when no main window could be
// made; ends the process early when another copy runs (code 0) or a given
// parent window does not exist (code -1).
int PlatformRun(TGameMain gameMain, bool allowMultiple);

// The same on the given services.
int PlatformRunWith(TPlatformDeps deps, TGameMain gameMain, bool allowMultiple);

// The command line the run function read (after the test hook), and whether
// it runs the game inside a host process's window ("-pq="). Empty and false
// while no platform exists.
std::string GetRunCommandLine();
bool IsExternalHostMode();

// What the test hook ("qzHarness.dll", export "TestHook") returned; 0 without one.
std::intptr_t GetTestHookResult();

// The ".qzmod" names the module scan loads: names from the asset tree only,
// never from the player's or the shared data folders, and never the
// statistics module, which the settings cover.
bool IsLoadableGameStateModule(const TString& name);
