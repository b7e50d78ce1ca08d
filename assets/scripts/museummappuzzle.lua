-- The museum map puzzle (screen 20003): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  museummappuzzlewindow{ name = "museummappuzzle", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/museummappuzzle/museummappuzzle" } },
  MiniGameBars()
}
