-- The village storehouse (screen 10013): a hidden-object scene in three
-- layers (the bare room, its clutter, the front) with the storehouse's
-- items between them; its screen picture is the scene as it starts.
MakeDialog{
  village_storagewindow{ name = "village_storage", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/village_storage/room", BGw = 1024, BGh = 768,
    scenarioID = 10013, scenario_Name = "sc10013", scenario_Music = "audio/music/village.ogg",
    -- The dialogs the window offers: at the start and once the list is done.
    scenario_variables = {
      "village_storage_start_dlg", "str", "'scripts/general_text_box.lua', body = 'village_storage_start_dlg'",
      "village_Store_final_dlg", "str", "'scripts/general_text_box.lua', body = 'village_Store_final_dlg'",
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
      "dice", "", 748, 714, "village_storage/dice", 1, 2, 1, "", "", "", "",
      "goblet", "", 474, 694, "village_storage/goblet", 1, 2, 1, "", "", "", "",
      "lizard", "", 398, 72, "village_storage/lizard", 0, 1, 1, "", "", "", "",
      "geranium", "", 854, 544, "village_storage/geranium", 0, 1, 1, "", "", "", "",
      "coins", "", 778, 576, "village_storage/coins", 0, 1, 1, "", "", "", "",
      "anchor", "", 223, 658, "village_storage/anchor", 1, 3, 1, "", "", "", "",
      "teapot", "", 551, 164, "village_storage/teapot", 0, 3, 1, "", "", "", "",
      "cog", "", 718, 542, "village_storage/cog", 0, 3, 1, "", "", "", "",
      "hammer", "", 518, 536, "village_storage/hammer", 0, 3, 1, "", "", "", "",
      "lantern", "", 954, 572, "village_storage/lantern", 0, 3, 1, "moveInventory", "", "", "lantern",
      "maracas", "", 291, 468, "village_storage/maracas", 0, 3, 1, "", "", "", "",
      "padlock", "", 727, 340, "village_storage/padlock", 0, 3, 1, "", "", "", "",
      "scales", "", 486, 116, "village_storage/scales", 0, 3, 1, "", "", "", "",
      "scissors", "", 448, 280, "village_storage/scissors", 0, 3, 1, "", "", "", "",
      "keyring", "", 740, 436, "village_storage/keyring", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
