-- The professor's bag (screen 20007): shut, a lock of four number wheels
-- drawn into the recesses of its brass plate ("specialSprites": entry
-- 4 * digit + wheel, wheel 0 the lowest; then the open wheels, top wheel
-- first); open, a hidden-object scene of its four pockets, the lips of
-- the pockets over the things in them.
MakeDialog{
  ProfbagWindow{ name = "profbag", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/profbag/profbag", BGw = 1024, BGh = 768,
    scenarioID = 20007, scenario_Name = "sc20007", scenario_Music = "audio/music/study.ogg",
    -- The closing comics comes each tick while every item is found: its
    -- close leads back to the study.
    scenario_variables = {
      "openedBag", "bool", 0,
      "comicswindowbagfound", "str", "'scripts/general_text_box.lua', body = 'ProfBagFound'",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'ProfBagFinished', leadsTo = 10001",
      "comicswindowmuseumScale", "str", "'scripts/general_text_box.lua', body = 'ProfBagMuseumScale'",
    },
    scenario_BgEffect_List = {
      "zar_teker", "audio/sfx/profbag_wheel.ogg",
      "zarOk", "audio/sfx/profbag_wheel_set.ogg",
      "zar_nyit", "audio/sfx/profbag_unlock.ogg",
      "useplace", "audio/sfx/sfx_useplace.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/profbag/inside", 0, 0,
      1, "images/backgrounds/profbag/front", 0, 0,
    },
    -- name, picture, left, top, layer, value: the wheels' recesses are
    -- 875, 851, 828 and 809 from the left and 505, 472, 439 and 406 from
    -- the top, each 109 x 33.
    specialSprites = {
      "w0d0", "images/backgrounds/profbag/wheels/d0", 875, 505, 0, 0,
      "w1d0", "images/backgrounds/profbag/wheels/d0", 851, 472, 0, 0,
      "w2d0", "images/backgrounds/profbag/wheels/d0", 828, 439, 0, 0,
      "w3d0", "images/backgrounds/profbag/wheels/d0", 809, 406, 0, 0,
      "w0d1", "images/backgrounds/profbag/wheels/d1", 875, 505, 0, 0,
      "w1d1", "images/backgrounds/profbag/wheels/d1", 851, 472, 0, 0,
      "w2d1", "images/backgrounds/profbag/wheels/d1", 828, 439, 0, 0,
      "w3d1", "images/backgrounds/profbag/wheels/d1", 809, 406, 0, 0,
      "w0d2", "images/backgrounds/profbag/wheels/d2", 875, 505, 0, 0,
      "w1d2", "images/backgrounds/profbag/wheels/d2", 851, 472, 0, 0,
      "w2d2", "images/backgrounds/profbag/wheels/d2", 828, 439, 0, 0,
      "w3d2", "images/backgrounds/profbag/wheels/d2", 809, 406, 0, 0,
      "w0d3", "images/backgrounds/profbag/wheels/d3", 875, 505, 0, 0,
      "w1d3", "images/backgrounds/profbag/wheels/d3", 851, 472, 0, 0,
      "w2d3", "images/backgrounds/profbag/wheels/d3", 828, 439, 0, 0,
      "w3d3", "images/backgrounds/profbag/wheels/d3", 809, 406, 0, 0,
      "w0d4", "images/backgrounds/profbag/wheels/d4", 875, 505, 0, 0,
      "w1d4", "images/backgrounds/profbag/wheels/d4", 851, 472, 0, 0,
      "w2d4", "images/backgrounds/profbag/wheels/d4", 828, 439, 0, 0,
      "w3d4", "images/backgrounds/profbag/wheels/d4", 809, 406, 0, 0,
      "w0d5", "images/backgrounds/profbag/wheels/d5", 875, 505, 0, 0,
      "w1d5", "images/backgrounds/profbag/wheels/d5", 851, 472, 0, 0,
      "w2d5", "images/backgrounds/profbag/wheels/d5", 828, 439, 0, 0,
      "w3d5", "images/backgrounds/profbag/wheels/d5", 809, 406, 0, 0,
      "w0d6", "images/backgrounds/profbag/wheels/d6", 875, 505, 0, 0,
      "w1d6", "images/backgrounds/profbag/wheels/d6", 851, 472, 0, 0,
      "w2d6", "images/backgrounds/profbag/wheels/d6", 828, 439, 0, 0,
      "w3d6", "images/backgrounds/profbag/wheels/d6", 809, 406, 0, 0,
      "w0d7", "images/backgrounds/profbag/wheels/d7", 875, 505, 0, 0,
      "w1d7", "images/backgrounds/profbag/wheels/d7", 851, 472, 0, 0,
      "w2d7", "images/backgrounds/profbag/wheels/d7", 828, 439, 0, 0,
      "w3d7", "images/backgrounds/profbag/wheels/d7", 809, 406, 0, 0,
      "w0d8", "images/backgrounds/profbag/wheels/d8", 875, 505, 0, 0,
      "w1d8", "images/backgrounds/profbag/wheels/d8", 851, 472, 0, 0,
      "w2d8", "images/backgrounds/profbag/wheels/d8", 828, 439, 0, 0,
      "w3d8", "images/backgrounds/profbag/wheels/d8", 809, 406, 0, 0,
      "w0d9", "images/backgrounds/profbag/wheels/d9", 875, 505, 0, 0,
      "w1d9", "images/backgrounds/profbag/wheels/d9", 851, 472, 0, 0,
      "w2d9", "images/backgrounds/profbag/wheels/d9", 828, 439, 0, 0,
      "w3d9", "images/backgrounds/profbag/wheels/d9", 809, 406, 0, 0,
      "w3open", "images/backgrounds/profbag/wheels/open", 809, 406, 0, 0,
      "w2open", "images/backgrounds/profbag/wheels/open", 828, 439, 0, 0,
      "w1open", "images/backgrounds/profbag/wheels/open", 851, 472, 0, 0,
      "w0open", "images/backgrounds/profbag/wheels/open", 875, 505, 0, 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed; 5 the scroll, whose
    -- comics tells of the museum's scale), in scene, action, big sprite,
    -- dialog text, inventory sprite. Each stands in a pocket, its lower
    -- part behind the pocket's lip.
    ItemList = {
      "mask", "", 694, 443, "profbag/mask", 0, 3, 1, "", "", "", "",
      "padlock", "", 504, 437, "profbag/padlock", 0, 3, 1, "", "", "", "",
      "scroll", "", 368, 465, "profbag/scroll", 0, 5, 1, "showComix('museumScale')", "", "", "",
      "lantern", "", 766, 235, "profbag/lantern", 0, 3, 1, "", "", "", "",
      "binoculars", "", 626, 243, "profbag/binoculars", 0, 3, 1, "", "", "", "",
      "compass", "", 466, 234, "profbag/compass", 0, 3, 1, "", "", "", "",
      "magnet", "", 336, 246, "profbag/magnet", 0, 3, 1, "", "", "", "",
    },
    Button{ name = "SkipProfLock", x = 770, y = 16, w = 240, h = 56,
      graphics = { "images/backgrounds/main/button", "images/backgrounds/main/button",
                   "images/backgrounds/main/button" },
      command = function() SkipProfLock() end,
      Text{ name = "label", label = "profbag_skip", x = 0, y = 0, w = 240, h = 56,
            flags = kHAlignCenter + kVAlignCenter } },
    Bitmap{ name = "SkipProfLockDisabled", image = "images/backgrounds/main/button", x = 770, y = 16,
      Text{ name = "label", label = "profbag_skip", x = 0, y = 0, w = 240, h = 56,
            font = { "images/fonts/insula.mvec", 20, Color( 150, 128, 100 ) },
            flags = kHAlignCenter + kVAlignCenter } },
  },
  SceneBars()
}
