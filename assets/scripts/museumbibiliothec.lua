-- The museum's library (screen 10008): a hidden-object scene in layers (the
-- bare room, its clutter, the open hidden door, the front) with the
-- library's items between them; its screen picture is the scene as it
-- starts, the door shut. The player comes from the Ixtlacoya mini-game with
-- the professor's words of the scale, so the seven things the scale weighs
-- and his diary, put away at first, come back at once and join the hunt.
-- With the list done the scale (20006) takes them; once it is balanced the
-- door beside the window glows, stands open and leads to the dark room.
MakeDialog{
  museumbibiliothecwindow{ name = "museumbibiliothec", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/museumbibiliothec/room", BGw = 1024, BGh = 768,
    scenarioID = 10008, scenario_Name = "sc10008", scenario_Music = "audio/music/museum.ogg",
    -- the opening dialog bears the name of the key that marks it shown
    scenario_variables = {
      "MuseumBibliothequeOpened", "str", "'scripts/general_text_box.lua', body = 'sc10008_opened'",
      "MuseumBibliothequeAllItemCollectedNoBag", "str", "'scripts/general_text_box.lua', body = 'sc10008_no_bag'",
      "MuseumBibliothequeScaleUnlocked", "str", "'scripts/general_text_box.lua', body = 'sc10008_scale_unlocked'",
      -- the same once some are found: the game names those still to find
      "MuseumBibliothequeScaleThingsLeft", "str", "'scripts/general_text_box.lua', body = 'sc10008_scale_things_left'",
      -- the scale clicked before the professor's note of what it weighs
      "MuseumBibliothequeScaleWaits", "str", "'scripts/general_text_box.lua', body = 'sc10008_scale_waits'",
      "comicswindowProfDiary", "str", "'scripts/general_text_box.lua', body = 'sc10008_prof_diary'",
    },
    -- "park", the reading room's hush, is the library's only loop
    scenario_BgEffect_List = {
      "park", "audio/ambient/museumbibiliothec_room.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/museumbibiliothec/clutter", 0, 0,
      1, "images/backgrounds/museumbibiliothec/door", 0, 0,
      2, "images/backgrounds/museumbibiliothec/front", 0, 0,
    },
    -- the open door (layer 1) shows only once the scale is balanced, so the
    -- build leaves it out of the screen picture; the game does not read this
    startsHidden = { 1 },
    -- the hidden door's golden halo, its top-left corner
    door_glow = "images/backgrounds/museumbibiliothec/door_glow", glowX = 544, glowY = 14,
    -- left, top, right, bottom, name, action, target, image, layer: the
    -- hidden door beside the window, the museum's scale through the arch
    -- (lit during the second search) and the cupboard under the left case
    useable_place = {
      562, 32, 702, 572, "hiddendoor", "openDR", "scripts/darkroom.lua", "", 0,
      713, 188, 887, 362, "scale", "glow2", "", "images/backgrounds/museumbibiliothec/scale_glow", 0,
      194, 506, 316, 552, "cupboard", "open", "", "", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools, 99 put away: the scale's things and the diary, brought back by
    -- the second search), in scene, action, big sprite, dialog text,
    -- inventory sprite. The list names the items from the table's end, so
    -- the things brought back come first, then the twelve listed, then the
    -- pools that refill it. A scale's thing goes to the scale's bar
    -- ("20006"); the diary's page shows as the label "comicswindowProfDiary".
    ItemList = {
      "butterfly", "", 204, 316, "museumbibiliothec/butterfly", 0, 2, 1, "", "", "", "",
      "old_key", "", 648, 690, "museumbibiliothec/old_key", 0, 2, 1, "", "", "", "",
      "brass_bell", "", 490, 540, "museumbibiliothec/brass_bell", 0, 1, 1, "", "", "", "",
      "parchment", "", 820, 680, "museumbibiliothec/parchment", 0, 1, 1, "", "", "", "",
      "owl", "", 234, 64, "museumbibiliothec/owl", 0, 3, 1, "", "", "", "",
      "globe", "", 294, 86, "museumbibiliothec/globe", 0, 3, 1, "", "", "", "",
      "skull", "", 382, 322, "museumbibiliothec/skull", 0, 3, 1, "", "", "", "",
      "ship_model", "", 958, 60, "museumbibiliothec/ship_model", 0, 3, 1, "", "", "", "",
      "hourglass", "", 908, 301, "museumbibiliothec/hourglass", 0, 3, 1, "", "", "", "",
      "barometer", "", 934, 426, "museumbibiliothec/barometer", 0, 3, 1, "", "", "", "",
      "marble_bust", "", 246, 511, "museumbibiliothec/marble_bust", 0, 3, 1, "", "", "", "",
      "travel_clock", "", 196, 600, "museumbibiliothec/travel_clock", 0, 3, 1, "", "", "", "",
      "oil_lamp", "", 474, 460, "museumbibiliothec/oil_lamp", 0, 3, 1, "", "", "", "",
      "pocket_compass", "", 758, 687, "museumbibiliothec/pocket_compass", 0, 3, 1, "", "", "", "",
      "spyglass", "", 572, 568, "museumbibiliothec/spyglass", 0, 3, 1, "", "", "", "",
      "violin", "", 530, 694, "museumbibiliothec/violin", 0, 3, 1, "", "", "", "",
      "prof_diary", "", 312, 532, "museumbibiliothec/prof_diary", 0, 99, 0, "showComix('ProfDiary')", "", "", "",
      "yellowmug", "", 704, 541, "museumbibiliothec/yellowmug", 0, 99, 0, "moveMiniInventory", "", "20006",
        "museumbibiliothec/yellowmug",
      "red_books", "", 196, 702, "museumbibiliothec/red_books", 0, 99, 0, "moveMiniInventory", "", "20006",
        "museumbibiliothec/red_books",
      "brown_book", "", 306, 418, "museumbibiliothec/brown_book", 0, 99, 0, "moveMiniInventory", "", "20006",
        "museumbibiliothec/brown_book",
      "buddha", "", 322, 179, "museumbibiliothec/buddha", 0, 99, 0, "moveMiniInventory", "", "20006",
        "museumbibiliothec/buddha",
      "gross_blue_book", "", 900, 590, "museumbibiliothec/gross_blue_book", 0, 99, 0, "moveMiniInventory", "", "20006",
        "museumbibiliothec/gross_blue_book",
      "slim_blue_book", "", 414, 540, "museumbibiliothec/slim_blue_book", 0, 99, 0, "moveMiniInventory", "", "20006",
        "museumbibiliothec/slim_blue_book",
      "weight", "", 250, 424, "museumbibiliothec/weight", 0, 99, 0, "moveMiniInventory", "", "20006",
        "museumbibiliothec/weight",
    } },
  SceneBars()
}
