-- The help of a scene, opened by the game on a player's first visit as
-- DisplayDialog{ "scripts/help_box.lua" }, or at the player's Hint where a
-- puzzle has nothing to point at (asked = true): the scene's title and headline
-- over its two pictures side by side, each page of its help under its
-- picture, on a parchment in the middle of the play area. The box fills in
-- its texts and places the pictures itself, in the slots its style gives
-- (left edge, top, height); it draws them before its children, so the
-- parchment lies under the box, not in it. The check box keeps the help on
-- or off for every scene; the button, whose words the box chooses (a
-- search to start, a beginning, or, for help asked for where no hunt runs,
-- the way back), closes the box, and so do Enter and
-- Escape once the box's first half second is over (its guard, as every box
-- over a screen has). A click beside the parchment closes only the help the
-- player asked for: on a first visit it was meant for the scene. Closed,
-- the help is read: a game closed over it shows it again.
MakeDialog{
  name = "HelpBoxDlg",
  Bitmap{ name = "veil", image = "images/backgrounds/main/dialogs/veil", x = 0, y = 0, alpha = true },
  Bitmap{ name = "parchment", image = "images/backgrounds/main/dialogs/parchment", x = 288, y = 94 },
  HelpBoxBoxWindow{ name = "HelpBoxBoxWindow", x = 288, y = 94, w = 640, h = 580, asked = gDialogTable.asked,
    ImgSlot1_X = 30, ImgSlot1_Y = 150, ImgSlot2_X = 330, ImgSlot2_Y = 150, ImgSlot_H = 200,
    Text{ name = "HelpBodyTxtTitle", x = 30, y = 24, w = 580, h = 54,
          font = { "images/fonts/insula.mvec", 30, Color( 74, 40, 16 ) },
          flags = kHAlignCenter + kVAlignCenter },
    Text{ name = "HelpBodyTxtHeadLine", x = 40, y = 90, w = 560, h = 52,
          font = { "images/fonts/comic.mvec", 22, Color( 90, 58, 26 ) },
          flags = kHAlignCenter + kVAlignCenter },
    Text{ name = "HelpBodyTxt1", x = 30, y = 360, w = 280, h = 136,
          font = { "fonts/default.mvec", 17, Color( 58, 36, 16 ) } },
    Text{ name = "HelpBodyTxt2", x = 330, y = 360, w = 280, h = 136,
          font = { "fonts/default.mvec", 17, Color( 58, 36, 16 ) } },
    Button{ name = "ShowHelp", type = kToggle, x = 34, y = 516,
            graphics = { "images/backgrounds/main/dialogs/checkbox_off", "images/backgrounds/main/dialogs/checkbox_on",
                         "images/backgrounds/main/dialogs/checkbox_off", "images/backgrounds/main/dialogs/checkbox_on" },
            command = function() ToggleHelp() end },
    Text{ name = "ShowHelpLabel", label = "help_box_show", x = 72, y = 508, w = 300, h = 46,
          font = { "fonts/default.mvec", 17, Color( 58, 36, 16 ) }, flags = kVAlignCenter },
    PlateButton{ name = "HelpBoxClose", label = "help_box_close", x = 420, y = 510, scale = 0.75,
                 command = function()
                   HelpBoxRead()
                   CloseWindow()
                 end },
  },
  BoxGuard{ button = "HelpBoxClose", plate = "HelpBoxBoxWindow", beside = gDialogTable.asked },
}
