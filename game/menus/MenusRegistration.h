#pragma once

class TWindowManager;

// The menus' window types, registered after the shell's (whose
// placeholders they replace).
void RegisterMenus(TWindowManager& manager);
