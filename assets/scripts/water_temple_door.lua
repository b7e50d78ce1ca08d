-- The water temple's door (screen 10019): a slab of blue-grey stone in the
-- temple's front, with its six stones of water: the wave, two drops, the
-- fish, the shell and the moon lying loose in the clearing before it. A
-- click takes a stone up and the next lays it down: in the recess cut with
-- its glyph it stays and shows, anywhere else it goes back. With every stone
-- set the seal breaks, the door slides up into the front and the way leads
-- down to the temple's altar. Leaves fall over the scene between the front
-- and the ferns before it.
MakeDialog{
  water_temple_doorwindow{ name = "water_temple_door", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/water_temple_door/room", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    -- the door shut, and with every stone set as it slides away
    ajto = "images/backgrounds/water_temple_door/door_shut", ajto2 = "images/backgrounds/water_temple_door/door_open",
    ajtoW = 280, ajtoH = 400, ajtox = 467, ajtoy = 200,
    fg = "images/backgrounds/water_temple_door/fg", fgW = 1024, fgH = 768, fgx = 0, fgy = 0,
    fg2 = "images/backgrounds/water_temple_door/fg2", fg2W = 1024, fg2H = 768, fg2x = 0, fg2y = 0,
    -- the build alone reads this: the scene as it first shows
    screenPicture = "images/backgrounds/water_temple_door/water_temple_door",
    scenarioID = 10019, scenario_Name = "sc10019", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10019_done', leadsTo = 10022",
    },
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/temple_door_jungle.ogg",
      "OnSelect", "audio/sfx/temple_stone_lift.ogg",
      "OnPlace1", "audio/sfx/temple_stone_back.ogg",
      "OnPlace2", "audio/sfx/temple_stone_set.ogg",
      "OpenEff", "audio/sfx/sfx_effect_start.ogg",
      "OpenDoor", "audio/sfx/temple_door_slide.ogg",
    },
    -- name, picture, left, top, layer, value. Each recess of the door shows
    -- its stone once set (the same picture); the loose stones come last, so
    -- that the one in hand is drawn over the door.
    specialSprites = {
      "wave_place", "images/sprites/water_temple_door/wave", 511, 290, 0, 0,
      "drop1_place", "images/sprites/water_temple_door/drop", 631, 290, 0, 0,
      "drop2_place", "images/sprites/water_temple_door/drop", 511, 390, 0, 0,
      "fish_place", "images/sprites/water_temple_door/fish", 631, 390, 0, 0,
      "shell_place", "images/sprites/water_temple_door/shell", 511, 490, 0, 0,
      "moon_place", "images/sprites/water_temple_door/moon", 631, 490, 0, 0,
      "wave", "images/sprites/water_temple_door/wave", 212, 612, 0, 0,
      "drop1", "images/sprites/water_temple_door/drop", 292, 258, 0, 0,
      "drop2", "images/sprites/water_temple_door/drop", 484, 618, 0, 0,
      "fish", "images/sprites/water_temple_door/fish", 656, 626, 0, 0,
      "shell", "images/sprites/water_temple_door/shell", 880, 604, 0, 0,
      "moon", "images/sprites/water_temple_door/moon", 370, 600, 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0 plays once), first
    -- frame, period, blend: the seal breaking over the door
    specialanims = {
      "eff", "images/effects/temple_door/eff", 467, 200, 6, 0, 0, 0, 4, 0,
    },
    inserting_item = { "wave_place", "drop1_place", "drop2_place", "fish_place", "shell_place", "moon_place" },
    -- each stone with the recess that takes it
    -- the two drops are alike: either fits either drop's recess
    selecting_item = {
      "wave", "wave_place", "drop1", "drop1_place", "drop1", "drop2_place", "drop2", "drop1_place",
      "drop2", "drop2_place", "fish", "fish_place", "shell", "shell_place", "moon", "moon_place",
    },
    PlateButton{ name = "SkipWaterTempleDoor", label = "temple_door_skip", x = 772, y = 704,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "temple_door_skip", x = 772, y = 704 },
  },
  SceneBars()
}
