-- The Ixtlacoya calendar puzzle (screen 20009): a mini-game over its picture, with the mini-game bar.
MakeDialog{
  IxtlacoyaMiniGameWindow{ name = "ixtlacoya_minigame", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/ixtlacoya_minigame/ixtlacoya_minigame" } },
  MiniGameBars()
}
