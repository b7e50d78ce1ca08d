#pragma once
// What the shell adds to the window script before the game's screens start:
// its window types, which scripts make by name, and its script functions.

class IWindowScriptHost;

void RegisterShell(IWindowScriptHost& script);
