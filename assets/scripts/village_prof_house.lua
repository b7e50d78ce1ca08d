-- The professor's lodging in the village (screen 10014): a hidden-object
-- scene in three layers (the bare room, its clutter, the front) with the
-- lodging's items between them; its screen picture is the scene as it
-- starts. The launch's frame is found here and carried to the landing
-- stage; the words at the end send the player where the other parts are.
MakeDialog{
  village_prof_housewindow{ name = "village_prof_house", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/village_prof_house/room", BGw = 1024, BGh = 768,
    scenarioID = 10014, scenario_Name = "sc10014", scenario_Music = "audio/music/village.ogg",
    -- The dialogs the window offers: at the start, once the list is done,
    -- and the way on after the final one, which the window offers again
    -- after each final one while the player stays: closing it leads to the
    -- travel map. The way on names the places that still hold the launch's
    -- parts, by the end of its name: the storehouse's search or only its
    -- engine, then the merchant's chairs; with none, the landing stage.
    scenario_variables = {
      "village_PH_start_dlg", "str", "'scripts/general_text_box.lua', body = 'village_PH_start_dlg'",
      "village_PH_final_dlg_no_more_item", "str",
        "'scripts/general_text_box.lua', body = 'village_PH_final_dlg_no_more_item'",
      "village_PH_go_map", "str",
        "'scripts/general_text_box.lua', body = 'village_PH_go_map', leadsTo = 30002",
      "village_PH_go_map_storehouse", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_storehouse', leadsTo = 30002",
      "village_PH_go_map_engine", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_engine', leadsTo = 30002",
      "village_PH_go_map_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_merchant', leadsTo = 30002",
      "village_PH_go_map_storehouse_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_storehouse_merchant', leadsTo = 30002",
      "village_PH_go_map_engine_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_engine_merchant', leadsTo = 30002",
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
      "satchel", "", 426, 552, "village_prof_house/satchel", 0, 2, 1, "", "", "", "",
      "thermos", "", 712, 559, "village_prof_house/thermos", 0, 2, 1, "", "", "", "",
      "conch", "", 846, 489, "village_prof_house/conch", 0, 1, 1, "", "", "", "",
      "camera", "", 231, 454, "village_prof_house/camera", 0, 1, 1, "", "", "", "",
      "barometer", "", 765, 205, "village_prof_house/barometer", 0, 1, 1, "", "", "", "",
      "tea_caddy", "", 869, 201, "village_prof_house/tea_caddy", 0, 3, 1, "", "", "", "",
      "binoculars", "", 939, 201, "village_prof_house/binoculars", 0, 3, 1, "", "", "", "",
      "oldbook", "", 328, 445, "village_prof_house/oldbook", 0, 3, 1, "", "", "", "",
      "teacup", "", 799, 420, "village_prof_house/teacup", 0, 3, 1, "", "", "", "",
      "fedora", "", 700, 409, "village_prof_house/fedora", 0, 3, 1, "", "", "", "",
      "canteen", "", 725, 470, "village_prof_house/canteen", 0, 3, 1, "", "", "", "",
      "radio", "", 876, 398, "village_prof_house/radio", 0, 3, 1, "", "", "", "",
      "travel_clock", "", 573, 272, "village_prof_house/travel_clock", 0, 3, 1, "", "", "", "",
      "typewriter", "", 585, 406, "village_prof_house/typewriter", 0, 3, 1, "", "", "", "",
      "ship_bone", "", 236, 600, "village_prof_house/ship_bone", 0, 3, 1, "moveInventory", "", "", "village_prof_house/ship_bone",
      "compass", "", 495, 416, "village_prof_house/compass", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
