-- The museum's scale (screen 20006): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  MuseumScaleWindow{ name = "museumscale", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/museumscale/museumscale" } },
  MiniGameBars()
}
