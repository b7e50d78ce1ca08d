-- Inside the water temple (screen 10022): a hidden-object scene in three
-- layers (the bare grotto, its clutter, the front) with the grotto's items
-- between them; its screen picture is the scene as it starts. The diary's
-- page gives the temple's piece of the map; the crystal goes to the
-- inventory, for the great temple's door. The list done, the small altar
-- (scripts/water_temple_mini.lua) follows; back from it solved, the
-- altar's skull opens and the temple's last words (the last temple's name the
-- great one) lead to the travel map.
MakeDialog{
  water_templewindow{ name = "water_temple", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/water_temple/room", BGw = 1024, BGh = 768,
    scenarioID = 10022, scenario_Name = "sc10022", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "comicswindowProfDiary2", "str", "'scripts/general_text_box.lua', body = 'sc10022_prof_diary'",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10022_end', leadsTo = 30002",
      "comicswindowLast", "str", "'scripts/general_text_box.lua', body = 'sc10022_end_last', leadsTo = 30002",
    },
    -- "bgeff" is the ambient loop the window starts; "OpenEff" the
    -- skull's opening.
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/water_temple_grotto.ogg",
      "OpenEff", "audio/sfx/temple_skull_open.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/water_temple/clutter", 0, 0,
      1, "images/backgrounds/water_temple/front", 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0: once), first
    -- frame, period, blend: the skull's jaw dropping on the altar.
    specialanims = {
      "skull", "images/backgrounds/water_temple/skull/skull", 533, 358, 4, 0, 0, 0, 6, 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 5 the diary's
    -- page), in scene, action, big sprite, dialog text, inventory sprite.
    ItemList = {
      "diary_page", "", 552, 160, "water_temple/diary_page", 0, 5, 1, "showComix('ProfDiary2')", "", "", "",
      "vizkristaly", "", 433, 511, "water_temple/vizkristaly", 0, 3, 1, "moveInventory", "", "", "water_temple/vizkristaly",
      "jade_mask", "", 297, 265, "water_temple/jade_mask", 0, 3, 1, "", "", "", "",
      "conch", "", 712, 533, "water_temple/conch", 0, 3, 1, "", "", "", "",
      "coral", "", 881, 544, "water_temple/coral", 0, 3, 1, "", "", "", "",
      "starfish", "", 789, 640, "water_temple/starfish", 0, 3, 1, "", "", "", "",
      "nautilus", "", 850, 273, "water_temple/nautilus", 0, 3, 1, "", "", "", "",
      "turtle", "", 227, 671, "water_temple/turtle", 0, 3, 1, "", "", "", "",
      "ammonite", "", 416, 601, "water_temple/ammonite", 0, 3, 1, "", "", "", "",
      "trilobite", "", 695, 663, "water_temple/trilobite", 0, 3, 1, "", "", "", "",
      "idol", "", 323, 550, "water_temple/idol", 0, 3, 1, "", "", "", "",
      "water_jar", "", 450, 421, "water_temple/water_jar", 0, 3, 1, "", "", "", "",
      "painted_bowl", "", 609, 202, "water_temple/painted_bowl", 0, 3, 1, "", "", "", "",
      "urn", "", 931, 665, "water_temple/urn", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
