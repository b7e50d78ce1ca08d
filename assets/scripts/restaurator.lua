-- The restorer's table (screen 20008): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  restauratorwindow{ name = "restaurator", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/restaurator/restaurator" } },
  MiniGameBars()
}
