-- The dark-room puzzle (screen 20005): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  darkroompuzzlewindow{ name = "darkroompuzzle", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/darkroompuzzle/darkroompuzzle" } },
  MiniGameBars()
}
