-- An item shown large when it is picked, opened by the game as
-- DisplayDialog{ "scripts/show_item.lua", body = TEXT, img = PICTURE,
-- label = NAME }: the item's name (its label, cut before any "#"), its big
-- picture from "images/big_sprites/" and its text, on a parchment. Its
-- button closes it, and so do Enter and Escape, once its first half second
-- is over; a find opened it, and the player's next click, meant for the
-- scene, does not.
-- A close-up that a find opened is marked read as it closes (MarkRead).
local read = gDialogTable.read
local name = string.gsub( gDialogTable.label or "", "#.*$", "" )
MakeDialog{
  name = "ShowItemDlg",
  Bitmap{ name = "veil", image = "images/backgrounds/main/dialogs/veil", x = 0, y = 0, alpha = true },
  Bitmap{ name = "parchment", image = "images/backgrounds/main/dialogs/parchment", x = 288, y = 94 },
  Text{ name = "ShowItemTitle", label = name, x = 318, y = 118, w = 580, h = 56,
        font = { "images/fonts/insula.mvec", 30, Color( 74, 40, 16 ) }, flags = kHAlignCenter + kVAlignCenter },
  Window{ name = "ShowItemPicture", x = 318, y = 190, w = 580, h = 300,
    Bitmap{ name = "ShowItemImage", image = "images/big_sprites/" .. ( gDialogTable.img or "" ),
            x = kCenter, y = kCenter },
  },
  Text{ name = "ShowItemBody", label = gDialogTable.body or "", x = 318, y = 496, w = 580, h = 100,
        font = { "fonts/default.mvec", 19, Color( 58, 36, 16 ) }, flags = kHAlignCenter + kVAlignCenter },
  PlateButton{ name = "ShowItemClose", label = "textbox_next", x = 518, y = 604, scale = 0.75, command = function()
    MarkRead( read )
    CloseWindow()
  end },
  BoxGuard{ button = "ShowItemClose", plate = "ShowItemClose", beside = gDialogTable.asked },
}
