-- The museum's store (screen 10007): a hidden-object scene in three layers
-- (the bare room, its clutter, the front) with the store's items between
-- them; its screen picture is the scene as it starts.
MakeDialog{
  storageroomwindow{ name = "storageroom", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/storageroom/room", BGw = 1024, BGh = 768,
    scenarioID = 10007, scenario_Name = "sc10007", scenario_Music = "audio/music/museum.ogg",
    -- The opening dialog bears the name of the key that marks it shown.
    scenario_variables = {
      "StorageRoomOpened", "str", "'scripts/general_text_box.lua', body = 'StorageRoomOpened'",
      "StorageRoomAllItemCollectednoQuest", "str",
        "'scripts/general_text_box.lua', body = 'StorageRoomAllItemCollectednoQuest'",
    },
    scenario_BgEffect_List = {
      "useplace", "audio/sfx/sfx_useplace.ogg",
      "creak", "audio/sfx/storageroom_creak.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/storageroom/clutter", 0, 0,
      1, "images/backgrounds/storageroom/front", 0, 0,
    },
    -- file, x, y, layer, kind (0 a still)
    sprites = {
      "images/backgrounds/storageroom/board", 244, 36, 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind, first frame, period, blend
    specialanims = {
      "dust", "images/backgrounds/storageroom/dust/dust", 470, 150, 8, 0, 2, 0, 12, 2,
      "bulb", "images/backgrounds/storageroom/bulb/glow", 700, 60, 8, 0, 4, 0, 8, 2,
    },
    -- left, top, right, bottom, name, action, target, image, layer
    useable_place = {
      890, 298, 1016, 582, "statue", "glow", "", "images/backgrounds/storageroom/statue_glow", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools), in scene, action, big sprite, dialog text, inventory sprite.
    -- The list names the items from the table's end, so the ten listed
    -- first come last and the pools that refill it before them.
    ItemList = {
      "feather_crest", "", 288, 82, "storageroom/feather_crest", 0, 2, 1, "", "", "", "",
      "short_sword", "", 627, 618, "storageroom/short_sword", 0, 2, 1, "", "", "", "",
      "french_horn", "", 906, 576, "storageroom/french_horn", 0, 1, 1, "", "", "", "",
      "harp", "", 809, 622, "storageroom/harp", 0, 1, 1, "", "", "", "",
      "jewelled_crown", "", 770, 240, "storageroom/jewelled_crown", 0, 1, 1, "", "", "", "",
      "hourglass", "", 212, 314, "storageroom/hourglass", 0, 1, 1, "", "", "", "",
      "porcelain_vase", "", 784, 344, "storageroom/porcelain_vase", 0, 1, 1, "", "", "", "",
      "oil_lamp", "", 686, 238, "storageroom/oil_lamp", 0, 3, 1, "", "", "", "",
      "pocket_compass", "", 212, 98, "storageroom/pocket_compass", 0, 3, 1, "", "", "", "",
      "store_key", "", 320, 336, "storageroom/store_key", 0, 3, 1, "moveInventory", "", "", "storageroom/store_key",
      "round_shield", "", 554, 646, "storageroom/round_shield", 0, 3, 1, "", "", "", "",
      "stone_idol", "", 222, 428, "storageroom/stone_idol", 0, 3, 1, "", "", "", "",
      "brass_bell", "", 358, 104, "storageroom/brass_bell", 0, 3, 1, "", "", "", "",
      "amphora", "", 452, 644, "storageroom/amphora", 0, 3, 1, "", "", "", "",
      "marble_bust", "", 500, 390, "storageroom/marble_bust", 0, 3, 1, "", "", "", "",
      "jade_mask", "", 694, 360, "storageroom/jade_mask", 0, 3, 1, "", "", "", "",
      "sun_mask", "", 214, 210, "storageroom/sun_mask", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
