-- The earth temple's door (screen 10016): a slab of the jungle's green in
-- the temple's front, with its five stones of the earth: the leaf, the
-- mountain, the tree, the sprout and the cairn lying loose in the clearing
-- before it. A click takes a stone up and the next lays it down: in the
-- recess cut with its glyph it stays and shows, anywhere else it goes back.
-- With every stone set the seal breaks, the door slides up into the front
-- and the way leads down to the temple's altar. Leaves fall over the scene
-- between the front and the ferns before it.
MakeDialog{
  earth_temple_doorwindow{ name = "earth_temple_door", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/earth_temple_door/room", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    -- the door shut, and with every stone set as it slides away
    ajto = "images/backgrounds/earth_temple_door/door_shut", ajto2 = "images/backgrounds/earth_temple_door/door_open",
    ajtoW = 280, ajtoH = 400, ajtox = 467, ajtoy = 200,
    fg = "images/backgrounds/earth_temple_door/fg", fgW = 1024, fgH = 768, fgx = 0, fgy = 0,
    fg2 = "images/backgrounds/earth_temple_door/fg2", fg2W = 1024, fg2H = 768, fg2x = 0, fg2y = 0,
    -- the build alone reads this: the scene as it first shows
    screenPicture = "images/backgrounds/earth_temple_door/earth_temple_door",
    scenarioID = 10016, scenario_Name = "sc10016", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'sc10016_done', leadsTo = 10021",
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
      "leaf_place", "images/sprites/earth_temple_door/leaf", 511, 290, 0, 0,
      "mountain_place", "images/sprites/earth_temple_door/mountain", 631, 290, 0, 0,
      "tree_place", "images/sprites/earth_temple_door/tree", 571, 390, 0, 0,
      "sprout_place", "images/sprites/earth_temple_door/sprout", 511, 490, 0, 0,
      "cairn_place", "images/sprites/earth_temple_door/cairn", 631, 490, 0, 0,
      "leaf", "images/sprites/earth_temple_door/leaf", 212, 612, 0, 0,
      "mountain", "images/sprites/earth_temple_door/mountain", 292, 258, 0, 0,
      "tree", "images/sprites/earth_temple_door/tree", 484, 618, 0, 0,
      "sprout", "images/sprites/earth_temple_door/sprout", 860, 258, 0, 0,
      "cairn", "images/sprites/earth_temple_door/cairn", 880, 604, 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0 plays once), first
    -- frame, period, blend: the seal breaking over the door
    specialanims = {
      "eff", "images/effects/temple_door/eff", 467, 200, 6, 0, 0, 0, 4, 0,
    },
    inserting_item = { "leaf_place", "mountain_place", "tree_place", "sprout_place", "cairn_place" },
    -- each stone with the recess that takes it
    selecting_item = {
      "leaf", "leaf_place", "mountain", "mountain_place", "tree", "tree_place", "sprout",
      "sprout_place", "cairn", "cairn_place",
    },
    PlateButton{ name = "SkipWaterTempleDoor", label = "temple_door_skip", x = 772, y = 704,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "temple_door_skip", x = 772, y = 704 },
  },
  SceneBars()
}
