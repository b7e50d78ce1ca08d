#pragma once
// What the platform asks of the window manager. Until the window manager is
// built none is made, and a missing one is idle: never busy, never blocking
// input.

class TWindowManager;

TWindowManager* CreateWindowManager();
void DestroyWindowManager(TWindowManager* manager);
bool IsWindowManagerBusy(const TWindowManager* manager);
bool IsWindowManagerInputBlocked(const TWindowManager* manager);
void InvalidateWindowManager(TWindowManager* manager);
// The size of the manager's root window (game pixels); false without one.
bool GetWindowManagerRootSize(const TWindowManager* manager, int& width, int& height);
// Creates the window script and installs it in the manager.
void InstallWindowScript(TWindowManager* manager);
// 1 once the string table loaded: scripts then take their texts from it.
void SetWindowManagerScriptTextMode(TWindowManager* manager, int mode);
// Stops a movie that runs in the manager's window script, when there is one.
void StopWindowManagerMovie(TWindowManager* manager);
