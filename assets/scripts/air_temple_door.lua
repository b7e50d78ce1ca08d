-- The air temple's door (screen 10018): a slab of pale stone in the temple's
-- front, with its five stones of the air: the feather, the cloud, the bird,
-- the wind and the whirl lying loose in the clearing before it. A click
-- takes a stone up and the next lays it down: in the recess cut with its
-- glyph it stays and shows, anywhere else it goes back. With every stone set
-- the seal breaks, the door slides up into the front and the way leads down
-- to the temple's altar. Leaves fall over the scene between the front and
-- the ferns before it.
MakeDialog{
  air_temple_doorwindow{ name = "air_temple_door", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/air_temple_door/room", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    -- the door shut, and with every stone set as it slides away
    ajto = "images/backgrounds/air_temple_door/door_shut", ajto2 = "images/backgrounds/air_temple_door/door_open",
    ajtoW = 280, ajtoH = 400, ajtox = 467, ajtoy = 200,
    fg = "images/backgrounds/air_temple_door/fg", fgW = 1024, fgH = 768, fgx = 0, fgy = 0,
    fg2 = "images/backgrounds/air_temple_door/fg2", fg2W = 1024, fg2H = 768, fg2x = 0, fg2y = 0,
    -- the build alone reads this: the scene as it first shows
    screenPicture = "images/backgrounds/air_temple_door/air_temple_door",
    scenarioID = 10018, scenario_Name = "sc10018", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10018_done', leadsTo = 10024",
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
      "feather_place", "images/sprites/air_temple_door/feather", 511, 290, 0, 0,
      "cloud_place", "images/sprites/air_temple_door/cloud", 631, 290, 0, 0,
      "bird_place", "images/sprites/air_temple_door/bird", 571, 390, 0, 0,
      "wind_place", "images/sprites/air_temple_door/wind", 511, 490, 0, 0,
      "whirl_place", "images/sprites/air_temple_door/whirl", 631, 490, 0, 0,
      "feather", "images/sprites/air_temple_door/feather", 318, 676, 0, 0,
      "cloud", "images/sprites/air_temple_door/cloud", 860, 258, 0, 0,
      "bird", "images/sprites/air_temple_door/bird", 484, 618, 0, 0,
      "wind", "images/sprites/air_temple_door/wind", 212, 612, 0, 0,
      "whirl", "images/sprites/air_temple_door/whirl", 370, 600, 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0 plays once), first
    -- frame, period, blend: the seal breaking over the door
    specialanims = {
      "eff", "images/effects/temple_door/eff", 467, 200, 6, 0, 0, 0, 4, 0,
    },
    inserting_item = { "feather_place", "cloud_place", "bird_place", "wind_place", "whirl_place" },
    -- each stone with the recess that takes it
    selecting_item = {
      "feather", "feather_place", "cloud", "cloud_place", "bird", "bird_place", "wind", "wind_place",
      "whirl", "whirl_place",
    },
    PlateButton{ name = "SkipWaterTempleDoor", label = "temple_door_skip", x = 772, y = 704,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "temple_door_skip", x = 772, y = 704 },
  },
  SceneBars()
}
