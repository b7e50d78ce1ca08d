-- The old archive abroad (screen 10010): a hidden-object scene in layers
-- (the vault, its clutter, the front) with the archive's items between
-- them. Among them lie the old map and the restorer's blade; the words
-- said once both are found lead to the restorer's easel (20008), where the
-- blade scrapes the stains off the painted map; until it is clean, each
-- later visit leads there again (after the easel's back, once nothing is
-- left to find here). With the painting restored
-- and nothing left to find, the closing words, then the journey on.
MakeDialog{
  elbibliothequewindow{ name = "elbibliotheque", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/elbibliotheque/room", BGw = 1024, BGh = 768,
    scenarioID = 10010, scenario_Name = "sc10010", scenario_Music = "audio/music/museum.ogg",
    scenario_variables = {
      "start_dlg", "str", "'scripts/general_text_box.lua', body = 'sc10010_start'",
      "no_blade_yet", "str", "'scripts/general_text_box.lua', body = 'sc10010_no_blade_yet'",
      "find_blade_map_found", "str", "'scripts/general_text_box.lua', body = 'sc10010_blade_map_found', leadsTo = 20008",
      "find_map_blade_found", "str", "'scripts/general_text_box.lua', body = 'sc10010_map_blade_found', leadsTo = 20008",
      "to_easel", "str", "'scripts/general_text_box.lua', body = 'sc10010_to_easel', leadsTo = 20008",
      "end_dlg", "str", "'scripts/general_text_box.lua', body = 'sc10010_end'",
    },
    -- the stone vault's hush and the turning pages of the reading room
    scenario_BgEffect_List = {
      "bgeffect1", "audio/ambient/ixtlacoya_hall.ogg",
      "park2", "audio/ambient/museumbibiliothec_room.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/elbibliotheque/clutter", 0, 0,
      1, "images/backgrounds/elbibliotheque/front", 0, 0,
    },
    -- name, text, x, y, sprite, layer, state, in scene, action, big
    -- picture, dialog text, inventory picture. The map's action "map" marks
    -- it as the map; the blade goes into the inventory for the restorer.
    ItemList = {
      "owl", "", 209, 34, "elbibliotheque/owl", 0, 3, 1, "", "", "", "",
      "compass", "", 231, 461, "elbibliotheque/compass", 0, 3, 1, "", "", "", "",
      "skull", "", 318, 468, "elbibliotheque/skull", 0, 3, 1, "", "", "", "",
      "lantern", "", 251, 532, "elbibliotheque/lantern", 0, 3, 1, "", "", "", "",
      "pocket_watch", "", 548, 668, "elbibliotheque/pocket_watch", 0, 3, 1, "", "", "", "",
      "hourglass", "", 839, 186, "elbibliotheque/hourglass", 0, 3, 1, "", "", "", "",
      "crown", "", 785, 314, "elbibliotheque/crown", 0, 3, 1, "", "", "", "",
      "oil_lamp", "", 874, 304, "elbibliotheque/oil_lamp", 0, 3, 1, "", "", "", "",
      "inkwell", "", 660, 368, "elbibliotheque/inkwell", 0, 3, 1, "", "", "", "",
      "brass_bell", "", 842, 412, "elbibliotheque/brass_bell", 0, 3, 1, "", "", "", "",
      "bottle", "", 665, 474, "elbibliotheque/bottle", 0, 3, 1, "", "", "", "",
      "padlock", "", 812, 576, "elbibliotheque/padlock", 0, 3, 1, "", "", "", "",
      "restorer_blade", "", 746, 538, "elbibliotheque/restorer_blade", 0, 3, 1, "moveInventory", "", "",
        "elbibliotheque/restorer_blade",
      "old_map", "", 678, 198, "elbibliotheque/old_map", 0, 3, 1, "map", "", "", "",
    } },
  SceneBars()
}
