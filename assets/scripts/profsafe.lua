-- The professor's safe (screen 20001): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  ProfsafeWindow{ name = "profsafe", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/profsafe/profsafe" } },
  MiniGameBars()
}
