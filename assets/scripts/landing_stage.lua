-- The village's landing stage (screen 10011): a hidden-object scene in four
-- layers (the bare river, the clutter of the far jetty and the boathouse,
-- the near deck with the slipway, the front) with the stage's items between
-- them; its screen picture is the scene as it starts. The river's near
-- water is two strips the window scrolls along y 528, the first two
-- animated pictures. Once the professor's lodging is done, the launch on
-- the slipway is built from the four parts carried in the inventory, in
-- the table's order: hull, frame, chairs, engine.
MakeDialog{
  landing_stagewindow{ name = "landing_stage", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/landing_stage/room", BGw = 1024, BGh = 768,
    scenarioID = 10011, scenario_Name = "sc10011", scenario_Music = "audio/music/village.ogg",
    -- The boat's parts are taken in hand from the inventory.
    inventoryuse = "true",
    -- The dialogs the window offers: at the start and the second look, the
    -- reminder on every tick once the hunt is done until the lodging is
    -- (closing it leads to the travel map), the places that still hold
    -- parts once a visit while the boat waits for one, and the boat built.
    -- The reminder and the places' words name them by the end of their
    -- names: the storehouse's search or only its engine, then the
    -- merchant's chairs (the reminder names the lodging always).
    scenario_variables = {
      "village_LS_start_dlg", "str", "'scripts/general_text_box.lua', body = 'village_LS_start_dlg'",
      "village_LS_second_dlg", "str", "'scripts/general_text_box.lua', body = 'village_LS_second_dlg'",
      "village_LS_go_lookround", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_go_lookround', leadsTo = 30002",
      "village_LS_go_lookround_storehouse", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_go_lookround_storehouse', leadsTo = 30002",
      "village_LS_go_lookround_engine", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_go_lookround_engine', leadsTo = 30002",
      "village_LS_go_lookround_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_go_lookround_merchant', leadsTo = 30002",
      "village_LS_go_lookround_storehouse_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_go_lookround_storehouse_merchant', leadsTo = 30002",
      "village_LS_go_lookround_engine_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_go_lookround_engine_merchant', leadsTo = 30002",
      "village_LS_parts_left_storehouse", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_storehouse'",
      "village_LS_parts_left_engine", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_engine'",
      "village_LS_parts_left_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_merchant'",
      "village_LS_parts_left_storehouse_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_storehouse_merchant'",
      "village_LS_parts_left_engine_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_parts_left_engine_merchant'",
      -- while a part carried must wait for the next one, still elsewhere,
      -- the places' words say which goes on first
      "village_LS_ship_body_first_storehouse", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_ship_body_first_storehouse'",
      "village_LS_ship_body_first_storehouse_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_ship_body_first_storehouse_merchant'",
      "village_LS_ship_chairs_first_merchant", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_ship_chairs_first_merchant'",
      -- a part's place clicked with nothing in hand, the next part carried
      "village_LS_take_part", "str", "'scripts/general_text_box.lua', body = 'village_LS_take_part'",
      -- a part brought to the launch before the lodging is searched
      "village_LS_parts_wait_lodging", "str", "'scripts/general_text_box.lua', body = 'village_LS_parts_wait_lodging'",
      "village_LS_boat_finished_dlg_no_more_item", "str",
        "'scripts/general_text_box.lua', body = 'village_LS_boat_finished_dlg_no_more_item'",
    },
    -- "water" and "bgeff" are the ambient loops the window starts;
    -- "putsitem" sounds as a part is set on the boat.
    scenario_BgEffect_List = {
      "water", "audio/ambient/village_harbour.ogg",
      "bgeff", "audio/ambient/village_gulls.ogg",
      "putsitem", "audio/sfx/sfx_useplace.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/landing_stage/clutter", 0, 0,
      1, "images/backgrounds/landing_stage/deck", 0, 0,
      2, "images/backgrounds/landing_stage/front", 0, 0,
    },
    -- name, animation, left, top, layer: the two water strips (the window
    -- sets their places)
    specialSpritesAnim = {
      "water1", "anims/landing_water", 0, 528, 0,
      "water2", "anims/landing_water", 1010, 528, 0,
    },
    -- name, text, x, y, sprite, layer, state (10 a part of the boat, kept
    -- out of the scene until the carried part of its name is set on it,
    -- its pale shape pulsing while it is next, over the front's far jetty
    -- since the slipway stands before it; 3 listed, 1 and 2 the
    -- reserve pools), in scene, action, big sprite, dialog text, inventory
    -- sprite. The list names the items from the table's end, so the ten
    -- listed first come last and the pools that refill it before them.
    ItemList = {
      "ship_body", "", 448, 496, "landing_stage/ship_body", 2, 10, 0, "", "", "", "landing_stage/ship_body",
      "ship_bone", "", 470, 414, "landing_stage/ship_bone", 2, 10, 0, "", "", "", "landing_stage/ship_bone",
      "ship_chairs", "", 590, 446, "landing_stage/ship_chairs", 2, 10, 0, "", "", "", "landing_stage/ship_chairs",
      "ship_engine", "", 476, 458, "landing_stage/ship_engine", 2, 10, 0, "", "", "", "landing_stage/ship_engine",
      "compass", "", 261, 405, "landing_stage/compass", 0, 2, 1, "", "", "", "",
      "cog", "", 864, 403, "landing_stage/cog", 0, 2, 1, "", "", "", "",
      "funnel", "", 799, 319, "landing_stage/funnel", 0, 1, 1, "", "", "", "",
      "coral", "", 917, 677, "landing_stage/coral", 1, 1, 1, "", "", "", "",
      "bell", "", 904, 331, "landing_stage/bell", 0, 3, 1, "", "", "", "",
      "sea_chart", "", 369, 441, "landing_stage/sea_chart", 0, 3, 1, "", "", "", "",
      "suitcase", "", 499, 422, "landing_stage/suitcase", 0, 3, 1, "", "", "", "",
      "maracas", "", 601, 396, "landing_stage/maracas", 0, 3, 1, "", "", "", "",
      "anchor", "", 215, 585, "landing_stage/anchor", 1, 3, 1, "", "", "", "",
      "crank", "", 308, 639, "landing_stage/crank", 1, 3, 1, "", "", "", "",
      "mallet", "", 588, 657, "landing_stage/mallet", 1, 3, 1, "", "", "", "",
      "enamel_jug", "", 849, 605, "landing_stage/enamel_jug", 1, 3, 1, "", "", "", "",
      "starfish", "", 690, 683, "landing_stage/starfish", 1, 3, 1, "", "", "", "",
      "bottle", "", 397, 576, "landing_stage/bottle", 1, 3, 1, "", "", "", "",
    },
    -- name, left, top, right, bottom: the slipway with the launch's keel,
    -- stem and sternpost as the deck draws it, where every part goes
    item_places = {
      "ship_body", 444, 504, 802, 652,
      "ship_bone", 444, 504, 802, 652,
      "ship_chairs", 444, 504, 802, 652,
      "ship_engine", 444, 504, 802, 652,
    },
    -- The skip of the boat's building: the window shows it some seconds
    -- into the building stage, in place of its greyed twin.
    PlateButton{ name = "SkipLSBoat", label = "minigame_skip", x = 760, y = 20,
                 command = function() SkipBoatAssemble() end },
    GreyedPlate{ name = "SkipLSBoatDisabled", label = "minigame_skip", x = 760, y = 20 },
  },
  SceneBars()
}
