/*
 * Stands in for an absent window manager: creation gives null, the queries return false, the size
 * outputs stay untouched and the other calls do nothing.
 */
#include "win32/WindowManagerLink.h"

TWindowManager* CreateWindowManager() { return nullptr; }
void DestroyWindowManager(TWindowManager*) {}
bool IsWindowManagerBusy(const TWindowManager*) { return false; }
bool IsWindowManagerInputBlocked(const TWindowManager*) { return false; }
void InvalidateWindowManager(TWindowManager*) {}
bool GetWindowManagerRootSize(const TWindowManager*, int&, int&) { return false; }
void InstallWindowScript(TWindowManager*) {}
void SetWindowManagerScriptTextMode(TWindowManager*, int) {}
void StopWindowManagerMovie(TWindowManager*) {}
