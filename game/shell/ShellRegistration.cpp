#include "game/shell/ShellRegistration.h"

#include "core/windows/WindowScriptHost.h"

// The stand-in game draws for itself: the shell has no window type and no
// script function yet.
void RegisterShell(IWindowScriptHost&) {}
