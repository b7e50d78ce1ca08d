-- The Ixtlacoya room (screen 10005): a hidden-object scene in three layers
-- (the bare room, its clutter, the front) with the room's items between
-- them, and two empty show cases under the calendar stone that take back
-- the gold mask and the feather fan carried in from the reception; its
-- screen picture is the scene as it starts. Once the list is done it sends
-- the player on to Mr Ferrand's room (10004) until that one is done too.
-- A click on the calendar stone leads to the Ixtlacoya mini-game (20009).
MakeDialog{
  ixtlacoyawindow{ name = "ixtlacoya", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/ixtlacoya/room", BGw = 1024, BGh = 768,
    scenarioID = 10005, scenario_Name = "sc10005", scenario_Music = "audio/music/museum.ogg",
    -- the pieces for the show cases are taken in hand from the inventory
    inventoryuse = "true",
    scenario_variables = {
      -- the opening dialog bears the name of the key that marks it shown
      "IxtlacoyaOpened", "str", "'scripts/general_text_box.lua', body = 'sc10005_opened'",
      -- the same while the reception still keeps a piece: the game names it
      "IxtlacoyaOpenedPiecesInReception", "str", "'scripts/general_text_box.lua', body = 'sc10005_opened_reception'",
      "IxtlacoyaAllCollectedFinished", "str",
        "'scripts/general_text_box.lua', body = 'sc10005_all_collected', leadsTo = 10004",
      "IxtlacoyaAllCollectedCasesEmpty", "str",
        "'scripts/general_text_box.lua', body = 'sc10005_all_collected_cases_empty', leadsTo = 10004",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10005_comics'",
      "comicswindowCasesEmpty", "str", "'scripts/general_text_box.lua', body = 'sc10005_comics_cases_empty'",
      "comicswindowCasesEmptyCaseWaits", "str",
        "'scripts/general_text_box.lua', body = 'sc10005_comics_cases_empty_case_waits'",
      -- the same before the library's diary told where the statue's arm is
      "comicswindowCasesEmptyStatueWaits", "str",
        "'scripts/general_text_box.lua', body = 'sc10005_comics_cases_empty_statue_waits'",
      "comicswindowStatueWaits", "str", "'scripts/general_text_box.lua', body = 'sc10005_comics_statue_waits'",
      "comicswindowStatueWaitsStone", "str",
        "'scripts/general_text_box.lua', body = 'sc10005_comics_statue_waits_stone'",
      "comicswindowCaseShut", "str", "'scripts/general_text_box.lua', body = 'sc10005_comics_case_shut'",
      "comicswindowCaseOpen", "str", "'scripts/general_text_box.lua', body = 'sc10005_comics_case_open'",
      "comicswindowStoneDone", "str", "'scripts/general_text_box.lua', body = 'sc10005_comics_stone_done'",
      -- an empty show case clicked with nothing in hand: the game names its
      -- piece, carried or still in the reception
      "CaseWaitsCarried", "str", "'scripts/general_text_box.lua', body = 'sc10005_case_waits_carried'",
      "CaseWaitsInReception", "str", "'scripts/general_text_box.lua', body = 'sc10005_case_waits_reception'",
      -- a piece let go beside its case, or on the other one
      "thing_elsewhere", "str", "'scripts/general_text_box.lua', body = 'sc10005_not_its_case'",
      -- the cases full, the photograph that showed their pieces goes
      "photo_put_away", "str", "'scripts/general_text_box.lua', body = 'sc10005_photo_put_away'",
    },
    scenario_BgEffect_List = {
      "interior", "audio/ambient/ixtlacoya_hall.ogg",
      "putsitem", "audio/sfx/ixtlacoya_putsitem.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/ixtlacoya/clutter", 0, 0,
      1, "images/backgrounds/ixtlacoya/front", 0, 0,
    },
    -- left, top, right, bottom, name, action, target, image, layer: the
    -- calendar stone, the way to the Ixtlacoya mini-game
    useable_place = {
      400, 110, 624, 362, "calendar", "play", "scripts/ixtlacoya_minigame.lua", "", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools, 10 a show case that takes the carried piece of its name; its
    -- picture is the piece in place, its last field the light under the
    -- pointer), in scene, action, big sprite, dialog text, inventory sprite.
    -- The list names the items from the table's end, so the ten listed
    -- first come last and the pools that refill it before them.
    ItemList = {
      "gold_mask", "", 412, 404, "ixtlacoya/gold_mask_case", 0, 10, 0, "", "", "", "ixtlacoya/gold_mask_case",
      "feather_fan", "", 542, 404, "ixtlacoya/feather_fan_case", 0, 10, 0, "", "", "", "ixtlacoya/feather_fan_case",
      "armadillo", "", 553, 665, "ixtlacoya/armadillo", 0, 2, 1, "", "", "", "",
      "conch", "", 928, 458, "ixtlacoya/conch", 0, 2, 1, "", "", "", "",
      "maracas", "", 324, 399, "ixtlacoya/maracas", 0, 1, 1, "", "", "", "",
      "gourd", "", 781, 455, "ixtlacoya/gourd", 0, 1, 1, "", "", "", "",
      "tiger", "", 298, 305, "ixtlacoya/tiger", 0, 1, 1, "", "", "", "",
      "water_jar", "", 828, 207, "ixtlacoya/water_jar", 0, 1, 1, "", "", "", "",
      "jade_mask", "", 233, 227, "ixtlacoya/jade_mask", 0, 3, 1, "", "", "", "",
      "stone_idol", "", 212, 293, "ixtlacoya/stone_idol", 0, 3, 1, "", "", "", "",
      "carved_head", "", 206, 407, "ixtlacoya/carved_head", 0, 3, 1, "", "", "", "",
      "clay_pot", "", 265, 413, "ixtlacoya/clay_pot", 0, 3, 1, "", "", "", "",
      "hand_drum", "", 653, 427, "ixtlacoya/hand_drum", 0, 3, 1, "", "", "", "",
      "folded_codex", "", 704, 464, "ixtlacoya/folded_codex", 0, 3, 1, "", "", "", "",
      "coins", "", 864, 447, "ixtlacoya/coins", 0, 3, 1, "", "", "", "",
      "serpent_head", "", 696, 243, "ixtlacoya/serpent_head", 0, 3, 1, "", "", "", "",
      "round_shield", "", 934, 225, "ixtlacoya/round_shield", 0, 3, 1, "", "", "", "",
      "corn_cob", "", 434, 625, "ixtlacoya/corn_cob", 0, 3, 1, "", "", "", "",
    },
    -- name, left, top, right, bottom: each show case on its stone plinth as
    -- the room draws it, whose clicks are its box's too
    item_places = {
      "gold_mask", 402, 392, 502, 572,
      "feather_fan", 532, 392, 632, 572,
    },
    -- The calendar stone's way to its mini-game: the room lets a press
    -- pass on to it, over the "play" place that lights the stone.
    Button{ name = "calendar_way", x = 400, y = 110, w = 224, h = 252,
      command = function() GoToScreen( 20009 ) end } },
  SceneBars()
}
