-- Run when the player closes the window: the player's game is written,
-- then the main loop is asked to end (it ends only on the quit message).
SavePlayerData()
PostMessage( CreateNamedMessage( kQuitNow, "saveAndQuit" ) )
