-- A comic of the story, opened through a scene's "comicswindow" variable as
-- DisplayDialog{ "scripts/comics.lua", name = NAME }: the picture
-- "images/comics/" .. NAME in the middle of the darkened screen (e.g.
-- "images/comics/letter" for name = "letter"). The game closes it by its
-- name "ComicsDlg" when it moves on; a click anywhere closes it too, as do
-- Enter and Escape, once its first half second is over, and leads on to
-- the screen that leadsTo names, when it names one; a comic that opened by
-- itself is marked read then (MarkRead).
local leadsTo, read = gDialogTable.leadsTo, gDialogTable.read

MakeDialog{
  name = "ComicsDlg",
  Bitmap{ name = "veil", image = "images/backgrounds/main/dialogs/veil", x = 0, y = 0, alpha = true },
  Window{ name = "ComicsPicture", x = 0, y = 0, w = 1024, h = 712,
    Bitmap{ name = "ComicsImage", image = "images/comics/" .. ( gDialogTable.name or "" ), x = kCenter, y = kCenter },
  },
  Bitmap{ name = "ComicsBand", image = "images/backgrounds/main/dialogs/band", x = 0, y = 712, alpha = true },
  Text{ name = "ComicsContinue", label = "dialog_click_to_close", x = 0, y = 720, w = 1024, h = 36,
        font = { "images/fonts/comic.mvec", 20, Color( 250, 236, 204 ) }, flags = kHAlignCenter + kVAlignCenter },
  Button{ name = "ComicsClose", x = 0, y = 0, w = 1024, h = 768, command = function()
    MarkRead( read )
    CloseDialogLeadingTo( leadsTo )
  end },
  BoxGuard{ button = "ComicsClose" },
}
