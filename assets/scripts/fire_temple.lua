-- Inside the fire temple (screen 10023): a hidden-object scene in three
-- layers (the bare hall, its clutter, the front) with the hall's items
-- between them; its screen picture is the scene as it starts. The diary's
-- page gives the temple's piece of the map; the crystal goes to the
-- inventory, for the great temple's door. The list done, the small altar
-- (scripts/fire_temple_mini.lua) follows; back from it solved, the
-- altar's skull opens and the temple's last words (the last temple's name the
-- great one) lead to the travel map.
MakeDialog{
  fire_templewindow{ name = "fire_temple", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/fire_temple/room", BGw = 1024, BGh = 768,
    scenarioID = 10023, scenario_Name = "sc10023", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "comicswindowProfDiary2", "str", "'scripts/general_text_box.lua', body = 'sc10023_prof_diary'",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10023_end', leadsTo = 30002",
      "comicswindowLast", "str", "'scripts/general_text_box.lua', body = 'sc10023_end_last', leadsTo = 30002",
    },
    -- "bgeff" is the ambient loop the window starts; "OpenEff" the
    -- skull's opening.
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/fire_temple_hall.ogg",
      "OpenEff", "audio/sfx/temple_skull_open.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/fire_temple/clutter", 0, 0,
      1, "images/backgrounds/fire_temple/front", 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0: once), first
    -- frame, period, blend: the skull's jaw dropping on the altar.
    specialanims = {
      "skull", "images/backgrounds/fire_temple/skull/skull", 533, 318, 4, 0, 0, 0, 6, 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 5 the diary's
    -- page), in scene, action, big sprite, dialog text, inventory sprite.
    ItemList = {
      "diary_page", "", 292, 520, "fire_temple/diary_page", 0, 5, 1, "showComix('ProfDiary2')", "", "", "",
      "tuzkristaly", "", 421, 329, "fire_temple/tuzkristaly", 0, 3, 1, "moveInventory", "", "", "fire_temple/tuzkristaly",
      "gold_mask", "", 754, 207, "fire_temple/gold_mask", 0, 3, 1, "", "", "", "",
      "war_shield", "", 844, 483, "fire_temple/war_shield", 0, 3, 1, "", "", "", "",
      "codex", "", 859, 706, "fire_temple/codex", 0, 3, 1, "", "", "", "",
      "gold_bracelet", "", 408, 233, "fire_temple/gold_bracelet", 0, 3, 1, "", "", "", "",
      "feather_fan", "", 241, 465, "fire_temple/feather_fan", 0, 3, 1, "", "", "", "",
      "tribal_mask", "", 781, 332, "fire_temple/tribal_mask", 0, 3, 1, "", "", "", "",
      "stela", "", 322, 678, "fire_temple/stela", 0, 3, 1, "", "", "", "",
      "crown", "", 684, 707, "fire_temple/crown", 0, 3, 1, "", "", "", "",
      "war_drum", "", 740, 475, "fire_temple/war_drum", 0, 3, 1, "", "", "", "",
      "gold_coins", "", 434, 708, "fire_temple/gold_coins", 0, 3, 1, "", "", "", "",
      "agate", "", 208, 706, "fire_temple/agate", 0, 3, 1, "", "", "", "",
      "idol", "", 457, 469, "fire_temple/idol", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
