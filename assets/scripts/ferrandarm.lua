-- The statue's arm (screen 20004): Mr Ferrand's glass case seen close, in
-- layers (the bare case with the bronze explorer, the things laid out at
-- his feet, the pane shut, the pane cut out) with the things behind the
-- glass between them. The suction cup from the showcase goes onto its
-- mark on the pane, then the glass cutter onto the pane; the pane comes
-- out, and what lies behind it is a hunt with the scenes' bars, his bronze
-- arm and a brass lantern among it, whose end leads on to the dark room.
MakeDialog{
  ferrandarmwindow{ name = "ferrandarm", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/ferrandarm/room", BGw = 1024, BGh = 768,
    scenarioID = 20004, scenario_Name = "sc20004", scenario_Music = "audio/music/museum.ogg",
    -- the tools are taken in hand from the bag
    inventoryuse = "true",
    scenario_variables = {
      "ferrandarm_start", "str", "'scripts/general_text_box.lua', body = 'sc20004_start'",
      "ferrandarm_glass_opened", "str", "'scripts/general_text_box.lua', body = 'sc20004_glass_opened'",
      "no_correct_item_to_use", "str", "'scripts/general_text_box.lua', body = 'sc20004_wrong_tool'",
      "no_correct_item_to_use_cup_on", "str", "'scripts/general_text_box.lua', body = 'sc20004_wrong_tool_cup_on'",
      "no_item_found_comics", "str", "'scripts/general_text_box.lua', body = 'sc20004_no_tool'",
      -- the names of the carried tools the pane takes
      "inventory_item_sucker", "str", "tapadokorong",
      "inventory_item_uvegvago", "str", "uvegvago",
    },
    scenario_BgEffect_List = {
      "putsucker", "audio/sfx/ferrandarm_putsucker.ogg",
      "useplace", "audio/sfx/sfx_useplace.ogg",
    },
    -- the things at the statue's feet, the pane shut, the pane cut out
    BGlayers = {
      0, "images/backgrounds/ferrandarm/inside", 0, 0,
      1, "images/backgrounds/ferrandarm/glass_shut", 0, 0,
      2, "images/backgrounds/ferrandarm/glass_open", 0, 0,
    },
    -- the pane cut out (layer 2) shows only once the cutter has done its
    -- work, so the build leaves it out of the screen picture; the game does
    -- not read this
    startsHidden = { 2 },
    -- left, top, right, bottom, name, action, target, image, layer: the
    -- pane, whose edge lights under the cutter once the cup is on
    useable_place = {
      238, 26, 1008, 682, "pane", "glow", "", "images/backgrounds/ferrandarm/pane_glow", 1,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 10 the cup's mark
    -- on the pane, which takes the carried cup: its picture the cup in
    -- place, its last field the light under the pointer), in scene, action,
    -- big sprite, dialog text, inventory sprite
    ItemList = {
      "tapadokorong", "", 603, 322, "ferrandarm/tapadokorong", 1, 10, 0, "", "", "", "ferrandarm/tapadokorong",
      "scroll", "", 436, 584, "ferrandarm/scroll", 0, 3, 1, "", "", "", "",
      "coins", "", 726, 362, "ferrandarm/coins", 0, 3, 1, "", "", "", "",
      "bronze_medal", "", 830, 324, "ferrandarm/bronze_medal", 0, 3, 1, "", "", "", "",
      "zseblampa", "", 839, 514, "ferrandarm/zseblampa", 0, 3, 1, "moveInventory", "", "", "ferrandarm/zseblampa",
      "ferrand_arm", "", 550, 552, "ferrandarm/ferrand_arm", 0, 3, 1, "moveInventory", "", "", "ferrandarm/ferrand_arm",
    },
    -- name, left, top, right, bottom: the pane, anywhere on which the cup
    -- goes onto its mark
    item_places = {
      "tapadokorong", 238, 26, 1008, 682,
    },
    PlateButton{ name = "CloseArmWindow", label = "ferrandarm_back", x = 236, y = 704,
                 command = function() GoToScreen( 10004 ) end },
    PlateButton{ name = "SkipFerrandArm", label = "ferrandarm_skip", x = 772, y = 704,
                 command = function() SkipFerrandArm() end },
    Window{ name = "SkipFerrandArmDisabled", x = 772, y = 704, w = 240, h = 56,
      Bitmap{ name = "plate", image = "images/backgrounds/main/button" },
      Text{ name = "label", label = "ferrandarm_skip", x = 0, y = 0, w = 240, h = 56,
            font = { "images/fonts/insula.mvec", 20, Color( 150, 130, 104 ) }, flags = kHAlignCenter + kVAlignCenter },
    },
  },
  SceneBars()
}
