-- The water temple's small altar (screen 20023): six stone dials in their
-- sockets, each carved with five signs, one painted blue. A click turns a
-- dial a fifth of a turn; a dial whose blue sign points at the drop above
-- its socket is home and dims. With all six home they fade away and lead
-- back to the altar. The skip button shows a while after the first turn.
MakeDialog{
  water_templewindow_mini{ name = "water_temple_mini", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/water_temple_mini/board", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    -- the sockets' lips, drawn over the dials
    fg2 = "images/backgrounds/water_temple_mini/frame", fg2W = 1024, fg2H = 768, fg2x = 0, fg2y = 0,
    -- the solved picture, which the table lays together and the game does
    -- not read
    screenPicture = "images/backgrounds/water_temple_mini/water_temple_mini",
    scenarioID = 20023, scenario_Name = "sc20023", scenario_Music = "audio/music/temples.ogg",
    scenario_BgEffect_List = {
      "Move", "audio/sfx/temple_stone_grind.ogg",
      "Select", "audio/sfx/sfx_effect_stop.ogg",
      "OnPlace2", "audio/sfx/drpuzzle_home.ogg",
      "bgeff", "audio/ambient/ixtlacoya_hall.ogg",
    },
    -- name, picture, left, top, layer, value: the dials, each turning about
    -- its picture's centre, the socket's
    specialSprites = {
      "dial0", "images/sprites/water_temple_mini/dial0", 172, 115, 0, 0,
      "dial1", "images/sprites/water_temple_mini/dial1", 422, 115, 0, 1,
      "dial2", "images/sprites/water_temple_mini/dial2", 672, 115, 0, 2,
      "dial3", "images/sprites/water_temple_mini/dial3", 172, 355, 0, 3,
      "dial4", "images/sprites/water_temple_mini/dial4", 422, 355, 0, 4,
      "dial5", "images/sprites/water_temple_mini/dial5", 672, 355, 0, 5,
    },
    PlateButton{ name = "SkipWaterTempleDoor", label = "minigame_skip", x = 774, y = 598,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "minigame_skip", x = 774, y = 598 },
  },
  MiniGameBars( false, nil, "sc20023_task" )
}
