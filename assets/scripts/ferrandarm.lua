-- Ferrand's mechanical arm (screen 20004): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  ferrandarmwindow{ name = "ferrandarm", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/ferrandarm/ferrandarm" } },
  MiniGameBars()
}
