-- The professor's sliding puzzle (screen 20002): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  ProfPuzzleWindow{ name = "profpuzle", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/profpuzle/profpuzle" } },
  MiniGameBars()
}
