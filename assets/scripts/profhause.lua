-- The professor's study (screen 10001): a hidden-object scene drawn in
-- layers, with the scenes' bars. Items rest where the room's light falls on
-- them; the reserve pools draw 7, 4 and 2 of theirs, ten listed at a time.
-- Until the torn letter on the desk is pieced together on its own screen
-- (20002), each visit begins with the words that lead to it; back in the
-- study it points to the strongbox in the desk's drawer, whose place then
-- leads to the safe (20001) until the safe is done; then the travelling bag
-- on the floor leads to its lock (20007) until the bag is open. The house is
-- done with the list, the safe and the bag.
MakeDialog{
  profhausewindow{ name = "profhause", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10001, scenario_Name = "sc10001", scenario_Music = "audio/music/study.ogg",
    -- the keys found here are taken in hand from the bag
    inventoryuse = "true",
    scenario_variables = {
      "comicswindowletter", "str", "'scripts/comics.lua', name='letter'",
      -- while the letter is torn: the letter on the desk, pieced together
      -- on its own screen before the hunt
      "profhauseOpened", "str", "'scripts/general_text_box.lua', body = 'sc10001_opened', leadsTo = 20002",
      "safenotOpened", "str", "'scripts/general_text_box.lua', body = 'sc10001_safe_not_opened'",
      "safeNotSearched", "str", "'scripts/general_text_box.lua', body = 'sc10001_safe_not_searched'",
      "bagnotOpened", "str", "'scripts/general_text_box.lua', body = 'sc10001_bag_not_opened'",
      "bagNotSearched", "str", "'scripts/general_text_box.lua', body = 'sc10001_bag_not_searched'",
      -- a click on the bag before the safe is done, and on the keys before
      -- the list names them: what each waits for
      "bagWaitsForSafe", "str", "'scripts/general_text_box.lua', body = 'sc10001_bag_waits'",
      "keysNotListed", "str", "'scripts/general_text_box.lua', body = 'sc10001_keys_not_listed'",
      -- once the list, the safe and the bag are done: what comes next, and
      -- where the keys belong; or, once the museum's door is open, where
      -- the chapter map leads, and whether the keys opened it
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10001_hunt_done', leadsTo = 30001",
      "comicswindowMuseumOpen", "str",
        "'scripts/general_text_box.lua', body = 'sc10001_hunt_done_museum_open', leadsTo = 30001",
      "comicswindowMuseumOpenKeysUnused", "str",
        "'scripts/general_text_box.lua', body = 'sc10001_hunt_done_museum_open_keys_unused', leadsTo = 30001",
      "comicswindowMuseumDone", "str",
        "'scripts/general_text_box.lua', body = 'sc10001_hunt_done_museum_done', leadsTo = 30001",
      "comicswindowMuseumDoneKeysUnused", "str",
        "'scripts/general_text_box.lua', body = 'sc10001_hunt_done_museum_done_keys_unused', leadsTo = 30001",
    },
    scenario_BgEffect_List = {
      "useplace", "audio/sfx/sfx_useplace.ogg",
      "clock_tick", "audio/ambient/study_clock.ogg",
      "chime", "audio/sfx/sfx_study_chime.ogg",
    },
    -- the view through the window's glass, under the room
    sprites = {
      "images/backgrounds/profhause/view", 248, 82, 0, 0,
      "images/backgrounds/profhause/clouds", 236, 120, 0, 1,
    },
    -- name, first frame's name less its number, x, y, frames, layer, kind
    -- (1 loop, 2 fade loop, 5 random), first number, period, blend mode
    specialanims = {
      "pendulum", "images/backgrounds/profhause/pendulum_", 572, 73, 8, 0, 1, 0, 6, 0,
      "candle", "images/backgrounds/profhause/flame_", 464, 128, 4, 0, 5, 0, 5, 2,
      "dust", "images/backgrounds/profhause/dust_", 248, 330, 6, 0, 2, 0, 10, 2,
    },
    BGlayers = {
      0, "images/backgrounds/profhause/profhause", 0, 0,
      1, "images/backgrounds/profhause/front", 0, 0,
    },
    -- over the room, every frame: a cobweb in the ceiling's corner; under
    -- the items once the safe is open: the drawer pulled out
    -- (name, picture, x, y, layer, value)
    specialSprites = {
      "cobweb", "images/backgrounds/profhause/cobweb", 874, 0, 0, 0,
      "drawer_open", "images/backgrounds/profhause/drawer_open", 470, 582, 0, 0,
    },
    -- left, top, right, bottom, name, action, target, picture, layer
    useable_place = {
      470, 582, 604, 624, "safe", "open", "scripts/profsafe.lua", "", 0,
      470, 582, 604, 624, "glow", "glow", "", "images/backgrounds/profhause/drawer_glow", 0,
      764, 608, 908, 688, "bag", "open", "scripts/profbag.lua", "", 0,
      764, 608, 908, 688, "bag_glow", "glow", "", "images/backgrounds/profhause/bag_glow", 0,
      562, 54, 662, 154, "clock", "play", "", "images/backgrounds/profhause/clock_halo", 0,
    },
    -- name, text, x, y, sprite, layer, state, in scene, action, big
    -- picture, dialog text, inventory picture
    ItemList = {
      "lantern_shd", "", 306, 475, "profhause/lantern_shd", 0, 99, 1, "", "", "", "",
      "keyring", "", 556, 486, "profhause/keyring", 0, 0, 1, "moveInventory", "", "", "profhause/keyring",
      "key", "", 290, 306, "profhause/key", 0, 0, 1, "moveInventory", "", "", "key",
      "diary", "", 846, 248, "profhause/diary", 0, 0, 1, "show", "diary_closeup", "sc10001_diary_text", "",
      "letter", "", 450, 502, "profhause/letter", 0, 0, 1, "showComix('letter')", "", "", "",
      "hourglass", "", 524, 140, "profhause/hourglass", 0, 0, 1, "", "", "", "",
      "globe", "", 784, 231, "profhause/globe", 0, 0, 1, "", "", "", "",
      "lantern", "", 320, 479, "profhause/lantern", 0, 0, 1, "", "", "", "",
      "skull", "", 846, 124, "profhause/skull", 0, 1, 1, "", "", "", "",
      "owl", "", 930, 80, "profhause/owl", 0, 1, 1, "", "", "", "",
      "teapot", "", 612, 168, "profhause/teapot", 0, 1, 1, "", "", "", "",
      "microscope", "", 392, 460, "profhause/microscope", 0, 1, 1, "", "", "", "",
      "magnifier", "", 768, 356, "profhause/magnifier", 0, 1, 1, "", "", "", "",
      "compass", "", 692, 498, "profhause/compass", 0, 1, 1, "", "", "", "",
      "tophat", "", 266, 686, "profhause/tophat", 0, 1, 1, "", "", "", "",
      "horn", "", 742, 676, "profhause/horn", 0, 1, 1, "", "", "", "",
      "gramophone", "", 886, 459, "profhause/gramophone", 0, 2, 1, "", "", "", "",
      "mask", "", 852, 481, "profhause/mask", 0, 2, 1, "", "", "", "",
      "coins", "", 842, 376, "profhause/coins", 0, 2, 1, "", "", "", "",
      "bottle", "", 956, 338, "profhause/bottle", 0, 2, 1, "", "", "", "",
      "scroll", "", 932, 636, "profhause/scroll", 0, 2, 1, "", "", "", "",
      "basket", "", 910, 658, "profhause/basket", 0, 2, 1, "", "", "", "",
    },
  },
  SceneBars()
}
