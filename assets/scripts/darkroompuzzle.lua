-- The dark-room puzzle (screen 20005): the professor's print, cut in
-- twenty-five squares and shuffled in the large tray on the counter under
-- the ruby safelight. A click picks a square and a click on another swaps
-- the two; the four squares round the village at the river's bend never
-- move. Whole, the print leads back to the dark room. The skip button
-- shows a while after the first move.
MakeDialog{
  darkroompuzzlewindow{ name = "darkroompuzzle", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/darkroompuzzle/board", BGw = 1024, BGh = 768,
    scenarioID = 20005, scenario_Name = "sc20005", scenario_Music = "audio/music/museum.ogg",
    scenario_variables = {
      "darkroom_puzzle_start_dlg", "str", "'scripts/general_text_box.lua', body = 'drpuzzle_start'",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'drpuzzle_done', leadsTo = 10009, low = true",
    },
    scenario_BgEffect_List = {
      "puzzleSelect", "audio/sfx/drpuzzle_select.ogg",
      "puzzleOnPlace", "audio/sfx/drpuzzle_locked.ogg",
      "puzzleOnMove", "audio/sfx/drpuzzle_move.ogg",
      "puzzmovefinished", "audio/sfx/drpuzzle_place.ogg",
      "puzzleOnPlaceLocked", "audio/sfx/drpuzzle_home.ogg",
    },
    -- home row, home column, left, top, picture under images/sprites/: the
    -- print in five rows of five in the tray's bath
    PuzzleItems = {
      0, 0, 322, 175, "darkroompuzzle/piece_0_0",
      0, 1, 398, 175, "darkroompuzzle/piece_0_1",
      0, 2, 474, 175, "darkroompuzzle/piece_0_2",
      0, 3, 550, 175, "darkroompuzzle/piece_0_3",
      0, 4, 626, 175, "darkroompuzzle/piece_0_4",
      1, 0, 322, 237, "darkroompuzzle/piece_1_0",
      1, 1, 398, 237, "darkroompuzzle/piece_1_1",
      1, 2, 474, 237, "darkroompuzzle/piece_1_2",
      1, 3, 550, 237, "darkroompuzzle/piece_1_3",
      1, 4, 626, 237, "darkroompuzzle/piece_1_4",
      2, 0, 322, 299, "darkroompuzzle/piece_2_0",
      2, 1, 398, 299, "darkroompuzzle/piece_2_1",
      2, 2, 474, 299, "darkroompuzzle/piece_2_2",
      2, 3, 550, 299, "darkroompuzzle/piece_2_3",
      2, 4, 626, 299, "darkroompuzzle/piece_2_4",
      3, 0, 322, 361, "darkroompuzzle/piece_3_0",
      3, 1, 398, 361, "darkroompuzzle/piece_3_1",
      3, 2, 474, 361, "darkroompuzzle/piece_3_2",
      3, 3, 550, 361, "darkroompuzzle/piece_3_3",
      3, 4, 626, 361, "darkroompuzzle/piece_3_4",
      4, 0, 322, 423, "darkroompuzzle/piece_4_0",
      4, 1, 398, 423, "darkroompuzzle/piece_4_1",
      4, 2, 474, 423, "darkroompuzzle/piece_4_2",
      4, 3, 550, 423, "darkroompuzzle/piece_4_3",
      4, 4, 626, 423, "darkroompuzzle/piece_4_4",
    },
    PuzzleNet = "images/backgrounds/darkroompuzzle/net",
    -- the ruby safelight over the tray; the square under the pointer shows
    -- above it
    PuzzleLight = "images/backgrounds/darkroompuzzle/safelight",
    PlateButton{ name = "SkipDrPuzzle", label = "minigame_skip", x = 784, y = 18,
                 command = function() SkipDarkRoomPuzzle() end },
    GreyedPlate{ name = "SkipDrDisabled", label = "minigame_skip", x = 784, y = 18 },
  },
  -- what to do, in the bar's tray, which holds nothing here
  MiniGameBars( false, nil, "drpuzzle_task" )
}
