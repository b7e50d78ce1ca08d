-- The village storehouse (screen 10013): a hidden-object scene in three
-- layers (the bare room, its clutter, the front) with the storehouse's
-- items between them; its screen picture is the scene as it starts. The
-- launch's hull is found here and carried to the landing stage.
MakeDialog{
  village_storagewindow{ name = "village_storage", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/village_storage/room", BGw = 1024, BGh = 768,
    scenarioID = 10013, scenario_Name = "sc10013", scenario_Music = "audio/music/village.ogg",
    -- The dialogs the window offers: at the start and once the list is
    -- done, whose close leads to the engine's wiring; on each later visit,
    -- until the engine has been handed over, the way to it again.
    scenario_variables = {
      "village_storage_start_dlg", "str", "'scripts/general_text_box.lua', body = 'village_storage_start_dlg'",
      "village_Store_final_dlg", "str", "'scripts/general_text_box.lua', body = 'village_Store_final_dlg', leadsTo = 20020",
      "village_Store_final_dlg_hull_set", "str",
        "'scripts/general_text_box.lua', body = 'village_Store_final_dlg_hull_set', leadsTo = 20020",
      "village_Store_engine_dlg", "str", "'scripts/general_text_box.lua', body = 'village_Store_engine_dlg', leadsTo = 20020",
    },
    -- "bgeff" is the ambient loop the window starts.
    scenario_BgEffect_List = {
      "useplace", "audio/sfx/sfx_useplace.ogg",
      "bgeff", "audio/ambient/village_storage_wind.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/village_storage/clutter", 0, 0,
      1, "images/backgrounds/village_storage/front", 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind, first frame, period, blend
    specialanims = {
      "sunbeam", "images/backgrounds/village_storage/sunbeam/beam", 560, 568, 4, 0, 2, 0, 12, 2,
    },
    -- left, top, right, bottom, name, action, target, image, layer
    useable_place = {
      786, 116, 1008, 594, "harbour_door", "glow", "", "images/backgrounds/village_storage/door_glow", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools), in scene, action, big sprite, dialog text, inventory sprite.
    -- The list names the items from the table's end, so the ten listed
    -- first come last and the pools that refill it before them.
    ItemList = {
      "cheese", "", 260, 523, "village_storage/cheese", 0, 2, 1, "", "", "", "",
      "pulley", "", 340, 300, "village_storage/pulley", 0, 2, 1, "", "", "", "",
      "loaf", "", 515, 675, "village_storage/loaf", 0, 1, 1, "", "", "", "",
      "oilcan", "", 428, 373, "village_storage/oilcan", 0, 1, 1, "", "", "", "",
      "glass_float", "", 872, 568, "village_storage/glass_float", 0, 1, 1, "", "", "", "",
      "creel", "", 451, 131, "village_storage/creel", 0, 3, 1, "", "", "", "",
      "sou_wester", "", 216, 277, "village_storage/sou_wester", 0, 3, 1, "", "", "", "",
      "canvas_roll", "", 224, 147, "village_storage/canvas_roll", 0, 3, 1, "", "", "", "",
      "rope_coil", "", 213, 637, "village_storage/rope_coil", 0, 3, 1, "", "", "", "",
      "sea_boot", "", 357, 644, "village_storage/sea_boot", 0, 3, 1, "", "", "", "",
      "bucket", "", 576, 613, "village_storage/bucket", 0, 3, 1, "", "", "", "",
      "tar_pot", "", 812, 646, "village_storage/tar_pot", 0, 3, 1, "", "", "", "",
      "kettle", "", 237, 374, "village_storage/kettle", 0, 3, 1, "", "", "", "",
      "stone_jug", "", 338, 361, "village_storage/stone_jug", 0, 3, 1, "", "", "", "",
      "ship_body", "", 452, 598, "village_storage/ship_body", 0, 3, 1, "moveInventory", "", "", "village_storage/ship_body",
      "lantern", "", 720, 389, "village_storage/lantern", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
