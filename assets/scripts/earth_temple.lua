-- Inside the earth temple (screen 10021): a hidden-object hunt in the temple's hall, drawn
-- in three layers (the bare hall, its clutter, the front) with its items
-- between them; its screen picture is the scene as it starts. The page of
-- the professor's diary found here shows his words and gives the temple's
-- piece of the map; the crystal goes to the inventory, for the great
-- temple's door. The hunt done, the map piece shows and the small altar
-- follows; back from it solved, the carved skull on the altar sinks open
-- and the temple's closing words (the last temple's name the great one) lead
-- to the travel map.
MakeDialog{
  earth_templewindow{ name = "earth_temple", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/earth_temple/room", BGw = 1024, BGh = 768,
    scenarioID = 10021, scenario_Name = "sc10021", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "comicswindowProfDiary2", "str", "'scripts/general_text_box.lua', body = 'sc10021_prof_diary'",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10021_end', leadsTo = 30002",
      "comicswindowLast", "str", "'scripts/general_text_box.lua', body = 'sc10021_end_last', leadsTo = 30002",
    },
    -- "bgeff", the hush of the stone hall, loops; "OpenEff" is the skull sinking open
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/ixtlacoya_hall.ogg",
      "OpenEff", "audio/sfx/temple_altar_open.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/earth_temple/clutter", 0, 0,
      1, "images/backgrounds/earth_temple/front", 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0: once), first frame,
    -- period, blend: the altar's skull, shut at its first frame
    specialanims = {
      "skull", "images/backgrounds/earth_temple/skull/skull", 470, 444, 4, 0, 0, 0, 6, 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 5 the diary's page),
    -- in scene, action, big sprite, dialog text, inventory sprite
    ItemList = {
      "foldkristaly", "", 409, 305, "earth_temple/foldkristaly", 0, 3, 1, "moveInventory", "", "", "earth_temple/foldkristaly",
      "earth_diary_page", "", 262, 649, "earth_temple/earth_diary_page", 0, 5, 1, "showComix('ProfDiary2')", "", "", "",
      "jade_mask", "", 843, 96, "earth_temple/jade_mask", 0, 3, 1, "", "", "", "",
      "maya_head", "", 549, 314, "earth_temple/maya_head", 0, 3, 1, "", "", "", "",
      "clay_idol", "", 220, 559, "earth_temple/clay_idol", 0, 3, 1, "", "", "", "",
      "maize", "", 651, 646, "earth_temple/maize", 0, 3, 1, "", "", "", "",
      "tree_frog", "", 732, 481, "earth_temple/tree_frog", 0, 3, 1, "", "", "", "",
      "turtle", "", 881, 669, "earth_temple/turtle", 0, 3, 1, "", "", "", "",
      "drum", "", 401, 610, "earth_temple/drum", 0, 3, 1, "", "", "", "",
      "mushroom", "", 527, 577, "earth_temple/mushroom", 0, 3, 1, "", "", "", "",
      "mortar_stone", "", 918, 231, "earth_temple/mortar_stone", 0, 3, 1, "", "", "", "",
      "earth_codex", "", 787, 622, "earth_temple/earth_codex", 0, 3, 1, "", "", "", "",
      "earth_bowl", "", 917, 115, "earth_temple/earth_bowl", 0, 3, 1, "", "", "", "",
      "scorpion", "", 201, 214, "earth_temple/scorpion", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
