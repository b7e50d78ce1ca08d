-- Leaves full screen, which the game remembers for its next start.
ToggleFullScreen()
