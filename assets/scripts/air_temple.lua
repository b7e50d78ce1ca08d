-- Inside the air temple (screen 10024): a hidden-object hunt in the temple's hall, drawn
-- in three layers (the bare hall, its clutter, the front) with its items
-- between them; its screen picture is the scene as it starts. The page of
-- the professor's diary found here shows his words and gives the temple's
-- piece of the map; the crystal goes to the inventory, for the great
-- temple's door. The hunt done, the map piece shows and the small altar
-- follows; back from it solved, the carved skull on the altar sinks open
-- and the temple's closing words (the last temple's name the great one) lead
-- to the travel map.
MakeDialog{
  air_templewindow{ name = "air_temple", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/air_temple/room", BGw = 1024, BGh = 768,
    scenarioID = 10024, scenario_Name = "sc10024", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "comicswindowProfDiary2", "str", "'scripts/general_text_box.lua', body = 'sc10024_prof_diary'",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10024_end', leadsTo = 30002",
      "comicswindowLast", "str", "'scripts/general_text_box.lua', body = 'sc10024_end_last', leadsTo = 30002",
    },
    -- "bgeff", the wind through the open arches, loops; "OpenEff" is the skull sinking open
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/air_temple_wind.ogg",
      "OpenEff", "audio/sfx/temple_altar_open.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/air_temple/clutter", 0, 0,
      1, "images/backgrounds/air_temple/front", 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0: once), first frame,
    -- period, blend: the altar's skull, shut at its first frame
    specialanims = {
      "skull", "images/backgrounds/air_temple/skull/skull", 470, 444, 4, 0, 0, 0, 6, 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 5 the diary's page),
    -- in scene, action, big sprite, dialog text, inventory sprite
    ItemList = {
      "levegokristaly", "", 419, 301, "air_temple/levegokristaly", 0, 3, 1, "moveInventory", "", "", "air_temple/levegokristaly",
      "air_diary_page", "", 820, 647, "air_temple/air_diary_page", 0, 5, 1, "showComix('ProfDiary2')", "", "", "",
      "feather_fan", "", 295, 597, "air_temple/feather_fan", 0, 3, 1, "", "", "", "",
      "conch_horn", "", 537, 322, "air_temple/conch_horn", 0, 3, 1, "", "", "", "",
      "owl", "", 851, 61, "air_temple/owl", 0, 3, 1, "", "", "", "",
      "eagle", "", 927, 252, "air_temple/eagle", 0, 3, 1, "", "", "", "",
      "war_drum", "", 208, 572, "air_temple/war_drum", 0, 3, 1, "", "", "", "",
      "gold_mask", "", 519, 578, "air_temple/gold_mask", 0, 3, 1, "", "", "", "",
      "serpent_head", "", 658, 684, "air_temple/serpent_head", 0, 3, 1, "", "", "", "",
      "sun_shield", "", 735, 478, "air_temple/sun_shield", 0, 3, 1, "", "", "", "",
      "quill", "", 935, 70, "air_temple/quill", 0, 3, 1, "", "", "", "",
      "dove", "", 384, 608, "air_temple/dove", 0, 3, 1, "", "", "", "",
      "bronze_bell", "", 792, 606, "air_temple/bronze_bell", 0, 3, 1, "", "", "", "",
      "temple_urn", "", 225, 224, "air_temple/temple_urn", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
