-- The earth temple's altar board (screen 20022): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  earth_templewindow_mini{ name = "earth_temple_mini", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/earth_temple_mini/earth_temple_mini" } },
  MiniGameBars()
}
