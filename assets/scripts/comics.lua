-- A comic of the story, opened through a scene's "comicswindow" variable as
-- DisplayDialog{ "scripts/comics.lua", name = NAME }: the picture
-- "images/comics/" .. NAME in the middle of the darkened screen (e.g.
-- "images/comics/letter" for name = "letter"). The game closes it by its
-- name "ComicsDlg" when it moves on; its button closes it too, as do Enter
-- and Escape, once its first half second is over (a click anywhere else
-- only for a comic the player asked for, asked = true), and leads on to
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
  PlateButton{ name = "ComicsClose", label = "textbox_next", x = 422, y = 719, scale = 0.75, command = function()
    MarkRead( read )
    CloseDialogLeadingTo( leadsTo )
  end },
  BoxGuard{ button = "ComicsClose", plate = "ComicsClose", beside = gDialogTable.asked },
}
