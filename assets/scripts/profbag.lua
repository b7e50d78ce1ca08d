-- The professor's bag (screen 20007): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  ProfbagWindow{ name = "profbag", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/profbag/profbag" } },
  MiniGameBars()
}
