-- The main menu (screen -1) over the title picture.
MakeDialog{
  MainMenu{ name = "mainmenu", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/mainmenu/mainmenu" } },
}
