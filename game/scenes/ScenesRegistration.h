#pragma once

class TWindowManager;

// The window types of the scenes built so far, in place of the shell's
// stand-ins: "village_prof_housewindow", "village_storagewindow",
// "storageroomwindow". Called by the game's main function after the shell's
// registration.
void RegisterScenes(TWindowManager& manager);
