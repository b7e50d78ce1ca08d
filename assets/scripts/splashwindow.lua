-- The splash dialog: plays the sequence named by the text that opened it
-- (gDialogTable.swfSplashName). The game closes the dialog by its name,
-- "SplashWindowDlg", when a sequence ends without a next screen.

-- Sequences, 8 cells a row: name, movie or picture (for the opening, the
-- folder of its pictures), next screen, a further window to close,
-- scripts to preload, text configuration, music, sound.
SplashList = {
  "photos&trailers", "images/splash/", "scripts/mainmenu.lua", "", "", "", "audio/music/mainmenu.ogg", "",
}

MakeDialog{
  name = "SplashWindowDlg",
  SplashWindow{ name = "SplashWindow", x = 0, y = 0, w = 1024, h = 768,
    strSplashName = gDialogTable.swfSplashName, logoShowTime = 20, SplashList = SplashList,
    Bitmap{ name = "SplashTxtBG", x = 0, y = 668, w = 1024, h = 100 },
    Text{ name = "SplashTxt", x = 0, y = 668, w = 1024, h = 100, flags = kHAlignCenter + kVAlignCenter },
  },
}
