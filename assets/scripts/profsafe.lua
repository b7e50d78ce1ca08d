-- The professor's safe (screen 20001). Shut, its three dials turn one number
-- a click (dial pictures 0..9 for the top dial, 10..19 for the left, 20..29
-- for the right; each dial's first picture, "t0", "t10" and "t20", takes its
-- clicks) until they show the numbers of the professor's note; the door then
-- opens on a hunt, with the scenes' bars: the professor's notes and his
-- sketch of the back rooms lie on its shelves, drawn, and stay there (no
-- page of them is written for the notes book). The skip button shows a
-- while after the first turn; the way back shows once the door is open.
MakeDialog{
  ProfsafeWindow{ name = "profsafe", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/profsafe/profsafe", BGw = 1024, BGh = 768,
    scenarioID = 20001, scenario_Name = "sc20001", scenario_Music = "audio/music/study.ogg",
    prev_Scenario = 10001,
    scenario_variables = {
      "comicswindow", "str", "'scripts/comics.lua', name='profsafe'",
      -- the safe open, the letter that gave its numbers is burnt
      "letter_burnt", "str", "'scripts/general_text_box.lua', body = 'sc20001_letter_burnt'",
    },
    scenario_BgEffect_List = {
      "zar_teker", "audio/sfx/profsafe_dial_turn.ogg",
      "zar_nyit", "audio/sfx/profsafe_dial_lock.ogg",
      "useplace", "audio/sfx/sfx_useplace.ogg",
    },
    -- name, picture, x, y, layer, value: the dial pictures by index
    specialSprites = {
      "t0", "images/backgrounds/profsafe/dials/n0", 495, 140, 0, 0,
      "d1", "images/backgrounds/profsafe/dials/n1", 495, 140, 0, 0,
      "d2", "images/backgrounds/profsafe/dials/n2", 495, 140, 0, 0,
      "d3", "images/backgrounds/profsafe/dials/n3", 495, 140, 0, 0,
      "d4", "images/backgrounds/profsafe/dials/n4", 495, 140, 0, 0,
      "d5", "images/backgrounds/profsafe/dials/n5", 495, 140, 0, 0,
      "d6", "images/backgrounds/profsafe/dials/n6", 495, 140, 0, 0,
      "d7", "images/backgrounds/profsafe/dials/n7", 495, 140, 0, 0,
      "d8", "images/backgrounds/profsafe/dials/n8", 495, 140, 0, 0,
      "d9", "images/backgrounds/profsafe/dials/n9", 495, 140, 0, 0,
      "t10", "images/backgrounds/profsafe/dials/n0", 300, 500, 0, 0,
      "d11", "images/backgrounds/profsafe/dials/n1", 300, 500, 0, 0,
      "d12", "images/backgrounds/profsafe/dials/n2", 300, 500, 0, 0,
      "d13", "images/backgrounds/profsafe/dials/n3", 300, 500, 0, 0,
      "d14", "images/backgrounds/profsafe/dials/n4", 300, 500, 0, 0,
      "d15", "images/backgrounds/profsafe/dials/n5", 300, 500, 0, 0,
      "d16", "images/backgrounds/profsafe/dials/n6", 300, 500, 0, 0,
      "d17", "images/backgrounds/profsafe/dials/n7", 300, 500, 0, 0,
      "d18", "images/backgrounds/profsafe/dials/n8", 300, 500, 0, 0,
      "d19", "images/backgrounds/profsafe/dials/n9", 300, 500, 0, 0,
      "t20", "images/backgrounds/profsafe/dials/n0", 690, 500, 0, 0,
      "d21", "images/backgrounds/profsafe/dials/n1", 690, 500, 0, 0,
      "d22", "images/backgrounds/profsafe/dials/n2", 690, 500, 0, 0,
      "d23", "images/backgrounds/profsafe/dials/n3", 690, 500, 0, 0,
      "d24", "images/backgrounds/profsafe/dials/n4", 690, 500, 0, 0,
      "d25", "images/backgrounds/profsafe/dials/n5", 690, 500, 0, 0,
      "d26", "images/backgrounds/profsafe/dials/n6", 690, 500, 0, 0,
      "d27", "images/backgrounds/profsafe/dials/n7", 690, 500, 0, 0,
      "d28", "images/backgrounds/profsafe/dials/n8", 690, 500, 0, 0,
      "d29", "images/backgrounds/profsafe/dials/n9", 690, 500, 0, 0,
    },
    -- name, first frame's name less its number, x, y, frames, layer, kind
    -- (0 once), first number, period, blend mode: the flash of a dial
    -- locking in, moved over it as it plays
    specialanims = {
      "e01", "images/backgrounds/profsafe/spark/spark", 495, 140, 5, 0, 0, 0, 2, 2,
    },
    -- the open safe, and its shelves' lips over the items
    BGlayers = {
      0, "images/backgrounds/profsafe/inside", 0, 0,
      1, "images/backgrounds/profsafe/front", 0, 0,
    },
    -- name, text, x, y, sprite, layer, state, in scene, action, big
    -- picture, dialog text, inventory picture
    ItemList = {
      "crown", "", 330, 194, "profsafe/crown", 0, 3, 1, "", "", "", "",
      "binoculars", "", 676, 354, "profsafe/binoculars", 0, 3, 1, "", "", "", "",
      "oldbook", "", 540, 348, "profsafe/oldbook", 0, 3, 1, "", "", "", "",
      "padlock", "", 392, 538, "profsafe/padlock", 0, 3, 1, "", "", "", "",
      "dice", "", 620, 557, "profsafe/dice", 0, 3, 1, "", "", "", "",
    },
    PlateButton{ name = "CloseSafeWindow", label = "profsafe_back", x = 212, y = 700,
                 command = function() GoToScreen( 10001 ) end },
    PlateButton{ name = "SkipProfSafe", label = "profsafe_skip", x = 772, y = 700,
                 command = function() SkipProfSafe() end },
    Window{ name = "SkipProfSafeDisabled", x = 772, y = 700, w = 240, h = 56,
      Bitmap{ name = "plate", image = "images/backgrounds/main/button" },
      Text{ name = "label", label = "profsafe_skip", x = 0, y = 0, w = 240, h = 56,
            font = { "images/fonts/insula.mvec", 20, Color( 150, 130, 104 ) }, flags = kHAlignCenter + kVAlignCenter },
    },
    Bitmap{ name = "SkipProfSafeLock", image = "images/backgrounds/profsafe/lock", x = 742, y = 706 },
  },
  SceneBars()
}
