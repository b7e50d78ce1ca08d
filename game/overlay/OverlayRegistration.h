#pragma once

class TWindowManager;

// The window types of the overlay and the bars, in place of the shell's
// placeholders: "particleWindow", "GameMenu", "MiniGameMenu", "GameWindow".
// Called by the game's main function after the shell's registration.
void RegisterOverlay(TWindowManager& manager);
