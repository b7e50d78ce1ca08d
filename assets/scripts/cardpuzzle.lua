-- The card table (screen 20021): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  cardpuzzlewindow{ name = "cardpuzzle", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/cardpuzzle/cardpuzzle" } },
  MiniGameBars()
}
