-- The launch's engine (screen 20020): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  boatenginewindow{ name = "boatengine", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/boatengine/boatengine" } },
  MiniGameBars()
}
