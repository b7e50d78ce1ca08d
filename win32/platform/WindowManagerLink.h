#pragma once
// What the platform asks of the window manager. A missing manager is idle:
// never busy, never blocking input.

#include <cstdint>

class TPlatformImpl;
class TWindowManager;

// The manager over the platform's services.
TWindowManager* CreateWindowManager(TPlatformImpl& platform);
void DestroyWindowManager(TWindowManager* manager);
// Read by the cursor thread too.
bool IsWindowManagerBusy(const TWindowManager* manager);
bool IsWindowManagerInputBlocked(const TWindowManager* manager);
void InvalidateWindowManager(TWindowManager* manager);
// How long the event pump may wait for input before the manager's next
// idle pass; 1 ms without a manager.
uint32_t WindowManagerWait(TWindowManager* manager);
// The size of the manager's root window (game pixels); false without one.
bool GetWindowManagerRootSize(const TWindowManager* manager, int& width, int& height);
// Creates the window script, with the game-state functions, and installs it
// in the manager.
void InstallWindowScript(TWindowManager* manager);
// 1 once the string table loaded: scripts then take their texts from it.
void SetWindowManagerScriptTextMode(TWindowManager* manager, int mode);
// Closes a movie that runs in the manager's window script.
void StopWindowManagerMovie(TWindowManager* manager);
