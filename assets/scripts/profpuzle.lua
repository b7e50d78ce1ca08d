-- The professor's torn letter (screen 20002): six scraps of his letter on
-- the tray, each to be carried onto its torn outline on the blotter; the
-- letter whole, a text box leads back to the house. The skip button shows
-- a while after the first scrap is let go.
MakeDialog{
  ProfPuzzleWindow{ name = "profpuzle", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/profpuzle/board", BGw = 1024, BGh = 768,
    scenarioID = 20002, scenario_Name = "sc20002",
    scenario_BgEffect_List = {
      "Select", "audio/sfx/sfx_paper_lift.ogg",
      "OnPlace1", "audio/sfx/sfx_paper_back.ogg",
      "OnPlace2", "audio/sfx/sfx_paper_place.ogg",
      "OnOk", "audio/sfx/sfx_paper_mend.ogg",
    },
    -- picture, left, top, width, height: where each scrap lies on the tray
    -- (its "_1" picture under the pointer) ...
    fecniSprites = {
      "images/big_sprites/profpuzzlewindow/scrap1", 54, 466, 192, 164,
      "images/big_sprites/profpuzzlewindow/scrap2", 59, 280, 198, 172,
      "images/big_sprites/profpuzzlewindow/scrap3", 276, 467, 200, 174,
      "images/big_sprites/profpuzzlewindow/scrap4", 51, 102, 198, 164,
      "images/big_sprites/profpuzzlewindow/scrap5", 284, 289, 200, 166,
      "images/big_sprites/profpuzzlewindow/scrap6", 277, 105, 198, 170,
    },
    -- ... and its place on the letter, whose outline the board draws.
    LevelSprites = {
      "images/big_sprites/profpuzzlewindow/scrap1", 560, 110, 192, 164,
      "images/big_sprites/profpuzzlewindow/scrap2", 742, 110, 198, 172,
      "images/big_sprites/profpuzzlewindow/scrap3", 560, 263, 200, 174,
      "images/big_sprites/profpuzzlewindow/scrap4", 743, 270, 198, 164,
      "images/big_sprites/profpuzzlewindow/scrap5", 560, 425, 200, 166,
      "images/big_sprites/profpuzzlewindow/scrap6", 743, 420, 198, 170,
    },
    -- Until the button shows, the board's sunk plate is its place.
    Window{ name = "SkipProfPuzzleDisabled", x = 760, y = 20, w = 240, h = 56 },
    PlateButton{ name = "SkipProfPuzzle", label = "profpuzzle_skip", x = 760, y = 20,
                 command = function() SkipProfPuzzle() end },
  },
  -- what to do, in the bar's tray, which holds nothing here
  MiniGameBars( false, nil, "profpuzzle_task" )
}
