-- The water temple's altar board (screen 20023): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  water_templewindow_mini{ name = "water_temple_mini", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/water_temple_mini/water_temple_mini" } },
  MiniGameBars()
}
