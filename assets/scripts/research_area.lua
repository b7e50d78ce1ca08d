-- The research area before the ruined temple (screen 10015): a hidden-object
-- scene in three layers (the bare place, the camp's clutter, the front)
-- with its items between them; its screen picture is the scene as it
-- starts. The final words lead to the temples' travel map.
MakeDialog{
  research_areawindow{ name = "research_area", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/research_area/room", BGw = 1024, BGh = 768,
    scenarioID = 10015, scenario_Name = "sc10015", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "research_area_start_dlg", "str", "'scripts/general_text_box.lua', body = 'research_area_start_dlg'",
      "research_area_final_dlg", "str",
        "'scripts/general_text_box.lua', body = 'research_area_final_dlg', leadsTo = 30002",
    },
    scenario_BgEffect_List = {
      "useplace", "audio/sfx/sfx_useplace.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/research_area/clutter", 0, 0,
      1, "images/backgrounds/research_area/front", 0, 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools), in scene, action, big sprite, dialog text, inventory sprite.
    -- The list names the items from the table's end, so the ten listed
    -- first come last and the pools that refill it before them.
    ItemList = {
      "feathers", "", 937, 399, "research_area/feathers", 0, 2, 1, "", "", "", "",
      "painted_bowl", "", 530, 209, "research_area/painted_bowl", 0, 2, 1, "", "", "", "",
      "oillamp", "", 280, 527, "research_area/oillamp", 0, 1, 1, "", "", "", "",
      "scroll", "", 531, 698, "research_area/scroll", 0, 1, 1, "", "", "", "",
      "mask_jade", "", 735, 449, "research_area/mask_jade", 0, 3, 1, "", "", "", "",
      "codex", "", 797, 460, "research_area/codex", 0, 3, 1, "", "", "", "",
      "flask", "", 887, 443, "research_area/flask", 0, 3, 1, "", "", "", "",
      "idol", "", 463, 117, "research_area/idol", 0, 3, 1, "", "", "", "",
      "serpent_head", "", 205, 225, "research_area/serpent_head", 0, 3, 1, "", "", "", "",
      "hourglass", "", 585, 229, "research_area/hourglass", 0, 3, 1, "", "", "", "",
      "skull", "", 337, 594, "research_area/skull", 0, 3, 1, "", "", "", "",
      "trilobite", "", 423, 605, "research_area/trilobite", 0, 3, 1, "", "", "", "",
      "ammonite", "", 505, 588, "research_area/ammonite", 0, 3, 1, "", "", "", "",
      "coins", "", 594, 599, "research_area/coins", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
