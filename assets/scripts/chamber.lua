-- The chamber of curiosities (screen 10006): a hidden-object scene in three
-- layers (the bare room, its clutter, the front) with the chamber's items
-- between them; its screen picture is the scene as it starts. Once the list
-- is done its last words lead to the travel map. From the second Ixtlacoya
-- talk on, the door on the left glows under the pointer and leads back to
-- the Ixtlacoya room.
MakeDialog{
  chamberwindow{ name = "chamber", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/chamber/room", BGw = 1024, BGh = 768,
    scenarioID = 10006, scenario_Name = "sc10006", scenario_Music = "audio/music/museum.ogg",
    -- the opening dialog and the completion words bear the names of the
    -- keys that mark them shown
    scenario_variables = {
      "ChamberOpened", "str", "'scripts/general_text_box.lua', body = 'sc10006_opened'",
      "ChamberAllItemCollected", "str", "'scripts/general_text_box.lua', body = 'sc10006_all_collected'",
      "ChamberAllItemCollected_noQuest", "str", "'scripts/general_text_box.lua', body = 'sc10006_no_quest'",
      "ChamberSecondBagNotOpenedYet", "str", "'scripts/general_text_box.lua', body = 'sc10006_bag_reminder'",
      -- the chamber says its completion words again each time these close:
      -- they leave it for the travel map
      "ChamberGoMap", "str", "'scripts/general_text_box.lua', body = 'sc10006_go_map', leadsTo = 30002",
      "ChamberGoMapMuseumDone", "str",
        "'scripts/general_text_box.lua', body = 'sc10006_go_map_museum_done', leadsTo = 30002",
    },
    -- the chamber plays no loop of its own; the door's glow sounds as the
    -- pointer comes onto it
    scenario_BgEffect_List = {
      "useplace", "audio/sfx/sfx_useplace.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/chamber/clutter", 0, 0,
      1, "images/backgrounds/chamber/front", 0, 0,
    },
    -- left, top, right, bottom, name, action, target, image, layer: the
    -- door back to the Ixtlacoya room and its glow, which the chamber lights
    -- and opens only from the second Ixtlacoya talk on (the glow first, so
    -- that the door's test does not stop the pointer's before it)
    useable_place = {
      204, 136, 332, 590, "door_glow", "glow", "", "images/backgrounds/chamber/door_glow", 0,
      204, 136, 332, 590, "door", "open", "scripts/ixtlacoya.lua", "", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools), in scene, action, big sprite, dialog text, inventory sprite.
    -- The list names the items from the table's end, so the twelve listed
    -- come last and the pools that refill it before them.
    ItemList = {
      "turtle", "", 384, 694, "chamber/turtle", 0, 2, 1, "", "", "", "",
      "agate", "", 493, 410, "chamber/agate", 0, 2, 1, "", "", "", "",
      "coral", "", 912, 328, "chamber/coral", 0, 1, 1, "", "", "", "",
      "ostrich_egg", "", 737, 136, "chamber/ostrich_egg", 0, 1, 1, "", "", "", "",
      "nautilus", "", 386, 156, "chamber/nautilus", 0, 3, 1, "", "", "", "",
      "puffin", "", 773, 6, "chamber/puffin", 0, 3, 1, "", "", "", "",
      "butterfly_case", "", 622, 163, "chamber/butterfly_case", 0, 3, 1, "", "", "", "",
      "roman_coins", "", 505, 295, "chamber/roman_coins", 0, 3, 1, "", "", "", "",
      "tribal_mask", "", 770, 248, "chamber/tribal_mask", 0, 3, 1, "", "", "", "",
      "trilobite", "", 381, 408, "chamber/trilobite", 0, 3, 1, "", "", "", "",
      "ammonite", "", 615, 404, "chamber/ammonite", 0, 3, 1, "", "", "", "",
      "bell_jar", "", 893, 102, "chamber/bell_jar", 0, 3, 1, "", "", "", "",
      "amethyst", "", 880, 232, "chamber/amethyst", 0, 3, 1, "", "", "", "",
      "astrolabe", "", 485, 530, "chamber/astrolabe", 0, 3, 1, "", "", "", "",
      "sea_chart", "", 600, 556, "chamber/sea_chart", 0, 3, 1, "", "", "", "",
      "starfish", "", 742, 668, "chamber/starfish", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
