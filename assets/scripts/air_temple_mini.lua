-- The air temple's altar board (screen 20025): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  air_templewindow_mini{ name = "air_temple_mini", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/air_temple_mini/air_temple_mini" } },
  MiniGameBars()
}
