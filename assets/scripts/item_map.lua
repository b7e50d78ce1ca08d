-- A piece of the temple map, opened as DisplayDialog{ "scripts/item_map.lua",
-- type = EFFECT } when the piece is found, or with asked = true when the
-- player clicks it in the inventory: the piece's picture (the effect names
-- it, e.g. "oltarwin_01") with a line about it, on a parchment. Its button
-- closes it, and so do Enter and Escape, once its first half second is
-- over; a click anywhere else does only when the player asked for it. The
-- dark room shows the professor's plan of the hidden rooms the same way
-- (type = "Build_plan"), with words of its own.
local kBuildPlan = gDialogTable.type == "Build_plan"
MakeDialog{
  name = "ItemMapDlg",
  Bitmap{ name = "veil", image = "images/backgrounds/main/dialogs/veil", x = 0, y = 0, alpha = true },
  Bitmap{ name = "parchment", image = "images/backgrounds/main/dialogs/parchment", x = 288, y = 94 },
  Text{ name = "ItemMapTitle", label = kBuildPlan and "item_map_build_plan_title" or "item_map_title",
        x = 318, y = 118, w = 580, h = 56,
        font = { "images/fonts/insula.mvec", 30, Color( 74, 40, 16 ) }, flags = kHAlignCenter + kVAlignCenter },
  Window{ name = "ItemMapPicture", x = 318, y = 190, w = 580, h = 300,
    Bitmap{ name = "ItemMapImage", image = "images/sprites/research_areawindow/" .. ( gDialogTable.type or "" ),
            x = kCenter, y = kCenter },
  },
  Text{ name = "ItemMapBody", label = kBuildPlan and "item_map_build_plan_text" or "item_map_text",
        x = 318, y = 496, w = 580, h = 100,
        font = { "fonts/default.mvec", 19, Color( 58, 36, 16 ) }, flags = kHAlignCenter + kVAlignCenter },
  PlateButton{ name = "ItemMapClose", label = "textbox_next", x = 518, y = 604, scale = 0.75,
               command = function() CloseWindow() end },
  BoxGuard{ button = "ItemMapClose", plate = "ItemMapClose", beside = gDialogTable.asked },
}
