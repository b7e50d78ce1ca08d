-- The fire temple's small altar (screen 20024): a carved sun in nine tiles,
-- turned out of order. The arrows round the grid turn a row left or right
-- and a column up or down by one tile; a tile come home glows. Whole, the
-- picture leads back to the altar. The skip button shows a while after the
-- first move.

-- An arrow carved in the slab: nothing of its own until the pointer lights
-- it (its picture points right or down, flipped for left and up).
local function Arrow( t )
  t.w, t.h = 60, 60
  t.graphics = { "", t.lit, t.lit }
  return Button( t )
end

MakeDialog{
  fire_templewindow_mini{ name = "fire_temple_mini", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/fire_temple_mini/board", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    -- the recess's lip, drawn over the tiles
    fg2 = "images/backgrounds/fire_temple_mini/frame", fg2W = 1024, fg2H = 768, fg2x = 0, fg2y = 0,
    -- the solved picture, which the table lays together and the game does
    -- not read
    screenPicture = "images/backgrounds/fire_temple_mini/fire_temple_mini",
    scenarioID = 20024, scenario_Name = "sc20024", scenario_Music = "audio/music/temples.ogg",
    scenario_BgEffect_List = {
      "Move", "audio/sfx/temple_stone_grind.ogg",
      "bgeff", "audio/ambient/ixtlacoya_hall.ogg",
    },
    -- name, picture, left, top, layer, value: the tiles in solved order,
    -- each at its cell's corner
    specialSprites = {
      "tile0", "images/sprites/fire_temple_mini/tile_0_0", 140, 85, 0, 0,
      "tile1", "images/sprites/fire_temple_mini/tile_0_1", 358, 85, 0, 1,
      "tile2", "images/sprites/fire_temple_mini/tile_0_2", 576, 85, 0, 2,
      "tile3", "images/sprites/fire_temple_mini/tile_1_0", 140, 221, 0, 3,
      "tile4", "images/sprites/fire_temple_mini/tile_1_1", 358, 221, 0, 4,
      "tile5", "images/sprites/fire_temple_mini/tile_1_2", 576, 221, 0, 5,
      "tile6", "images/sprites/fire_temple_mini/tile_2_0", 140, 357, 0, 6,
      "tile7", "images/sprites/fire_temple_mini/tile_2_1", 358, 357, 0, 7,
      "tile8", "images/sprites/fire_temple_mini/tile_2_2", 576, 357, 0, 8,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0 plays once), first
    -- frame, period, blend: a tile's glow, which the altar copies for each
    -- tile and lays on the tile come home
    specialanims = {
      "e01", "images/backgrounds/fire_temple_mini/glow/glow", 140, 85, 7, 0, 0, 0, 4, 0,
    },
    -- the arrows carved round the grid: a row's left and right of it, a
    -- column's above and below it
    Arrow{ name = "RowLeft0", x = 70, y = 123, lit = "images/backgrounds/fire_temple_mini/arrow_lit", hflip = true,
            command = function() Left( 0 ) end },
    Arrow{ name = "RowRight0", x = 804, y = 123, lit = "images/backgrounds/fire_temple_mini/arrow_lit",
            command = function() Right( 0 ) end },
    Arrow{ name = "RowLeft1", x = 70, y = 259, lit = "images/backgrounds/fire_temple_mini/arrow_lit", hflip = true,
            command = function() Left( 1 ) end },
    Arrow{ name = "RowRight1", x = 804, y = 259, lit = "images/backgrounds/fire_temple_mini/arrow_lit",
            command = function() Right( 1 ) end },
    Arrow{ name = "RowLeft2", x = 70, y = 395, lit = "images/backgrounds/fire_temple_mini/arrow_lit", hflip = true,
            command = function() Left( 2 ) end },
    Arrow{ name = "RowRight2", x = 804, y = 395, lit = "images/backgrounds/fire_temple_mini/arrow_lit",
            command = function() Right( 2 ) end },
    Arrow{ name = "ColumnUp0", x = 219, y = 15, lit = "images/backgrounds/fire_temple_mini/arrow_lit_down", vflip = true,
            command = function() Up( 0 ) end },
    Arrow{ name = "ColumnDown0", x = 219, y = 503, lit = "images/backgrounds/fire_temple_mini/arrow_lit_down",
            command = function() Down( 0 ) end },
    Arrow{ name = "ColumnUp1", x = 437, y = 15, lit = "images/backgrounds/fire_temple_mini/arrow_lit_down", vflip = true,
            command = function() Up( 1 ) end },
    Arrow{ name = "ColumnDown1", x = 437, y = 503, lit = "images/backgrounds/fire_temple_mini/arrow_lit_down",
            command = function() Down( 1 ) end },
    Arrow{ name = "ColumnUp2", x = 655, y = 15, lit = "images/backgrounds/fire_temple_mini/arrow_lit_down", vflip = true,
            command = function() Up( 2 ) end },
    Arrow{ name = "ColumnDown2", x = 655, y = 503, lit = "images/backgrounds/fire_temple_mini/arrow_lit_down",
            command = function() Down( 2 ) end },
    PlateButton{ name = "SkipWaterTempleDoor", label = "minigame_skip", x = 774, y = 598,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "minigame_skip", x = 774, y = 598 },
  },
  MiniGameBars( false, nil, "sc20024_task" )
}
