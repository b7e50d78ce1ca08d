-- The professor's lodging in the village (screen 10014): a hidden-object
-- scene in three layers (the bare room, its clutter, the front) with the
-- lodging's items between them; its screen picture is the scene as it
-- starts.
MakeDialog{
  village_prof_housewindow{ name = "village_prof_house", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/village_prof_house/room", BGw = 1024, BGh = 768,
    scenarioID = 10014, scenario_Name = "sc10014", scenario_Music = "audio/music/village.ogg",
    -- The dialogs the window offers: at the start, once the list is done,
    -- and the way on after the final one, which the window offers again
    -- after each final one while the player stays: closing it leads to the
    -- travel map.
    scenario_variables = {
      "village_PH_start_dlg", "str", "'scripts/general_text_box.lua', body = 'village_PH_start_dlg'",
      "village_PH_final_dlg_no_more_item", "str",
        "'scripts/general_text_box.lua', body = 'village_PH_final_dlg_no_more_item'",
      "village_PH_go_map", "str",
        "'scripts/general_text_box.lua', body = 'village_PH_go_map', leadsTo = 30002",
    },
    -- "bgeff" and "bgeff1" are the ambient loops the window starts.
    scenario_BgEffect_List = {
      "useplace", "audio/sfx/sfx_useplace.ogg",
      "bgeff", "audio/ambient/village_harbour.ogg",
      "bgeff1", "audio/ambient/village_gulls.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/village_prof_house/clutter", 0, 0,
      1, "images/backgrounds/village_prof_house/front", 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind, first frame, period, blend
    specialanims = {
      "candle", "images/backgrounds/village_prof_house/candle/flame", 608, 230, 4, 0, 3, 0, 6, 2,
    },
    -- left, top, right, bottom, name, action, target, image, layer
    useable_place = {
      430, 80, 646, 344, "harbour_window", "glow", "", "images/backgrounds/village_prof_house/window_glow", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools), in scene, action, big sprite, dialog text, inventory sprite.
    -- The list names the items from the table's end, so the ten listed
    -- first come last and the pools that refill it before them.
    ItemList = {
      "oillamp", "", 924, 224, "village_prof_house/oillamp", 0, 2, 1, "", "", "", "",
      "flask", "", 433, 422, "village_prof_house/flask", 0, 2, 1, "", "", "", "",
      "binoculars", "", 890, 430, "village_prof_house/binoculars", 0, 1, 1, "", "", "", "",
      "oldbook", "", 398, 592, "village_prof_house/oldbook", 0, 1, 1, "", "", "", "",
      "teacup", "", 678, 718, "village_prof_house/teacup", 1, 1, 1, "", "", "", "",
      "telescope", "", 538, 540, "village_prof_house/telescope", 0, 3, 1, "", "", "", "",
      "globe", "", 823, 486, "village_prof_house/globe", 0, 3, 1, "", "", "", "",
      "hourglass", "", 672, 412, "village_prof_house/hourglass", 0, 3, 1, "", "", "", "",
      "diary", "", 297, 462, "village_prof_house/diary", 0, 3, 1, "", "", "", "",
      "fedora", "", 218, 458, "village_prof_house/fedora", 0, 3, 1, "", "", "", "",
      "letter", "", 626, 438, "village_prof_house/letter", 0, 3, 1, "", "", "", "",
      "magnifier", "", 276, 672, "village_prof_house/magnifier", 1, 3, 1, "", "", "", "",
      "quill", "", 452, 274, "village_prof_house/quill", 0, 3, 1, "", "", "", "",
      "scroll", "", 770, 230, "village_prof_house/scroll", 0, 3, 1, "", "", "", "",
      "compass", "", 572, 282, "village_prof_house/compass", 0, 3, 1, "moveInventory", "", "", "compass",
    } },
  SceneBars()
}
