#pragma once

class TWindowManager;

// The menus' window types but the main menu's (a screen, registered from
// the screen catalogue), registered after the shell's (whose placeholders
// they replace).
void RegisterMenus(TWindowManager& manager);
