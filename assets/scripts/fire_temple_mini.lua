-- The fire temple's altar board (screen 20024): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  fire_templewindow_mini{ name = "fire_temple_mini", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/fire_temple_mini/fire_temple_mini" } },
  MiniGameBars()
}
