-- The museum plan puzzle (screen 20003): the plan of the museum, torn into
-- twelve pieces and laid shuffled in the curator's frame. A click picks a
-- piece and a click on one beside it swaps the two; the plan whole, a text
-- box leads back to the reception. The skip button's bar fills from the
-- first click on a piece; the button shows once it is full.
-- A table without the finishing words hands the way on to this script:
-- the puzzle then posts the named command "museummappuzzledlg".
gNamedCommands = gNamedCommands or {}
gNamedCommands.museummappuzzledlg = function() GoToScreen( 10003 ) end

MakeDialog{
  museummappuzzlewindow{ name = "museummappuzzle", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/museummappuzzle/board", BGw = 1024, BGh = 768,
    scenarioID = 20003, scenario_Name = "sc20003", scenario_Music = "audio/music/museum.ogg",
    scenario_variables = {
      "MuseumPuzzleOpened", "str", "'scripts/general_text_box.lua', body = 'MuseumPuzzleOpened'",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'mmpuzzle_done', leadsTo = 10003, low = true",
      "comicswindow_rooms_known", "str",
        "'scripts/general_text_box.lua', body = 'mmpuzzle_done_rooms_known', leadsTo = 10003, low = true",
      "comicswindow_end_main_scene", "str",
        "'scripts/general_text_box.lua', body = 'mmpuzzle_done_searched', leadsTo = 10003, low = true",
    },
    scenario_BgEffect_List = {
      "puzzleSelect", "audio/sfx/mmpuzzle_select.ogg",
      "puzzleWrongSelect", "audio/sfx/mmpuzzle_wrong.ogg",
      "puzzleOnMove", "audio/sfx/mmpuzzle_move.ogg",
      "puzzmovefinished", "audio/sfx/mmpuzzle_place.ogg",
    },
    PuzzleSelectorImg = "images/backgrounds/museummappuzzle/selector",
    PuzzleMoveSelectorImg = "images/backgrounds/museummappuzzle/moveselector",
    -- unused, home row, home column, left, top, picture under
    -- images/sprites/: the plan in three rows of four in the frame's bed
    PuzzleItems = {
      0, 0, 0, 312, 170, "museummappuzzle/plan_0_0",
      0, 0, 1, 412, 170, "museummappuzzle/plan_0_1",
      0, 0, 2, 512, 170, "museummappuzzle/plan_0_2",
      0, 0, 3, 612, 170, "museummappuzzle/plan_0_3",
      0, 1, 0, 312, 270, "museummappuzzle/plan_1_0",
      0, 1, 1, 412, 270, "museummappuzzle/plan_1_1",
      0, 1, 2, 512, 270, "museummappuzzle/plan_1_2",
      0, 1, 3, 612, 270, "museummappuzzle/plan_1_3",
      0, 2, 0, 312, 370, "museummappuzzle/plan_2_0",
      0, 2, 1, 412, 370, "museummappuzzle/plan_2_1",
      0, 2, 2, 512, 370, "museummappuzzle/plan_2_2",
      0, 2, 3, 612, 370, "museummappuzzle/plan_2_3",
    },
    PuzzleNet = "images/backgrounds/museummappuzzle/net",
    -- The bar fills the button's sunk place, then the button takes it.
    Bitmap{ name = "SkipMDisabled", image = "images/backgrounds/museummappuzzle/skipbar", x = 760, y = 20 },
    PlateButton{ name = "SkipMPuzzle", label = "mmpuzzle_skip", x = 760, y = 20,
                 command = function() SkipMuzeumPuzzle() end },
  },
  -- what to do, in the bar's tray, which holds nothing here
  MiniGameBars( false, nil, "mmpuzzle_task" )
}
