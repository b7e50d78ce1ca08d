-- The launch's engine (screen 20020): its wiring board, where a click on a
-- terminal swings every wire fastened there to the next wire round that
-- terminal, until the wires run from the magneto (terminal 0, at the left)
-- to the spark plug (terminal 7, at the right). Four wires lie on the board
-- at random when the screen opens; the skip lays wires 0, 5, 8 and 12,
-- which run 0-1-3-5-7. Every wire has a successor at both ends, each
-- terminal's wires swinging round it in a cycle (so the board always holds
-- four wires); from every start of four a chain is at most seven clicks
-- away. The chain made, the engine is handed over (its picture over the
-- board, then into the inventory), and the words at the end lead back to
-- the landing stage. The window numbers the terminals from 1 on the
-- board (the magneto 1, the plug 8), keeps each wire's colour as it swings
-- and tags each wire by each of its terminals with the number of the
-- terminal a click there swings it to.
MakeDialog{
  -- The window draws the wires, the terminals' lights, numbers and tags.
  Bitmap{ name = "background", image = "images/backgrounds/boatengine/boatengine" },
  boatenginewindow{ name = "boatengine", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/boatengine/boatengine", BGw = 1024, BGh = 768,
    scenarioID = 20020, scenario_Name = "sc20020", scenario_Music = "audio/music/village.ogg",
    scenario_variables = {
      "boat_engine_start_dlg", "str", "'scripts/general_text_box.lua', body = 'boatengine_start'",
      "boat_engine_end_dlg", "str", "'scripts/general_text_box.lua', body = 'boatengine_done', leadsTo = 10011",
    },
    -- The engine the wiring hands over (state 99: kept out of the board);
    -- name, text, x, y, sprite, layer, state, in scene, action, big
    -- sprite, dialog text, inventory sprite.
    ItemList = {
      "ship_engine", "", 474, 308, "boatengine/ship_engine", 0, 99, 0, "", "", "", "boatengine/ship_engine",
    },
    -- name, first end, second end, (unused), the wire it swings to at its
    -- first end and at its second end, the picture's top-left corner and
    -- the picture under "images/sprites/"
    WireList = {
      "wire00", 0, 1, 0, 0, 1, 208, 178, "boatengine/wire00",
      "wire01", 1, 2, 0, 5, 2, 358, 178, "boatengine/wire01",
      "wire02", 2, 3, 0, 6, 3, 358, 228, "boatengine/wire02",
      "wire03", 3, 4, 0, 5, 4, 508, 228, "boatengine/wire03",
      "wire04", 4, 5, 0, 6, 8, 508, 178, "boatengine/wire04",
      "wire05", 1, 3, 0, 9, 8, 358, 178, "boatengine/wire05",
      "wire06", 2, 4, 0, 10, 7, 358, 448, "boatengine/wire06",
      "wire07", 4, 6, 0, 3, 9, 508, 448, "boatengine/wire07",
      "wire08", 3, 5, 0, 13, 11, 508, 178, "boatengine/wire08",
      "wire09", 1, 6, 0, 0, 10, 358, 178, "boatengine/wire09",
      "wire10", 2, 6, 0, 1, 11, 358, 498, "boatengine/wire10",
      "wire11", 5, 6, 0, 12, 13, 658, 178, "boatengine/wire11",
      "wire12", 5, 7, 0, 4, 12, 658, 178, "boatengine/wire12",
      "wire13", 3, 6, 0, 2, 7, 508, 228, "boatengine/wire13",
    },
    -- name, id, the hit box's left, top, width and height, the picture's
    -- top-left corner and picture, always shown, pulsing: the magneto's and
    -- the plug's terminals pulse, the others light under the pointer
    ConnectorList = {
      "terminal0", 0, 206, 336, 48, 48, 200, 330, "boatengine/terminal_end", 1, 1,
      "terminal1", 1, 356, 176, 48, 48, 350, 170, "boatengine/terminal_lit", 0, 0,
      "terminal2", 2, 356, 496, 48, 48, 350, 490, "boatengine/terminal_lit", 0, 0,
      "terminal3", 3, 506, 226, 48, 48, 500, 220, "boatengine/terminal_lit", 0, 0,
      "terminal4", 4, 506, 446, 48, 48, 500, 440, "boatengine/terminal_lit", 0, 0,
      "terminal5", 5, 656, 176, 48, 48, 650, 170, "boatengine/terminal_lit", 0, 0,
      "terminal6", 6, 656, 496, 48, 48, 650, 490, "boatengine/terminal_lit", 0, 0,
      "terminal7", 7, 776, 336, 48, 48, 770, 330, "boatengine/terminal_end", 1, 1,
    },
    PlateButton{ name = "SkipBE", label = "minigame_skip", x = 760, y = 20,
                 command = function() SkipBoatEngine() end },
    GreyedPlate{ name = "SkipBEDisabled", label = "minigame_skip", x = 760, y = 20 },
  },
  -- what to do, in the bar's tray, which holds nothing here
  MiniGameBars( false, nil, "boatengine_task" )
}
