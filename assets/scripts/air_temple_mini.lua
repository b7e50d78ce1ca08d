-- The air temple's small altar (screen 20025): a slab of pale stone with a
-- hollow for each of six carved pieces, two clouds, two feathers, the
-- whirl and the bird, which lie loose on the ledges either side. A click
-- takes a piece up and the next lays it down: in a hollow of its shape it
-- stays, anywhere else it goes back. Either cloud fits either cloud's
-- hollow, and so do the feathers. With every piece set the way leads back
-- to the altar. The skip button shows a while after the first piece laid
-- down.
MakeDialog{
  air_templewindow_mini{ name = "air_temple_mini", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/air_temple_mini/board", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    fg2 = "images/backgrounds/air_temple_mini/slab", fg2W = 460, fg2H = 520, fg2x = 282, fg2y = 40,
    -- the build alone reads this: the altar as it first shows
    screenPicture = "images/backgrounds/air_temple_mini/air_temple_mini",
    scenarioID = 20025, scenario_Name = "sc20025", scenario_Music = "audio/music/temples.ogg",
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/air_temple_wind.ogg",
      "OnSelect", "audio/sfx/temple_stone_lift.ogg",
      "OnPlace1", "audio/sfx/temple_stone_back.ogg",
      "OnPlace2", "audio/sfx/temple_stone_set.ogg",
    },
    -- name, picture, left, top, layer, value. Each hollow shows its piece
    -- once set (the same picture); the loose pieces come last, so that the
    -- one in hand is drawn over the slab.
    specialSprites = {
      "cloud_place1", "images/sprites/air_temple_mini/cloud", 330, 80, 0, 0,
      "cloud_place2", "images/sprites/air_temple_mini/cloud", 564, 80, 0, 0,
      "feather_place1", "images/sprites/air_temple_mini/feather", 340, 220, 0, 0,
      "feather_place2", "images/sprites/air_temple_mini/feather", 614, 220, 0, 0,
      "whirl_place", "images/sprites/air_temple_mini/whirl", 452, 230, 0, 0,
      "bird_place", "images/sprites/air_temple_mini/bird", 442, 390, 0, 0,
      "feather1", "images/sprites/air_temple_mini/feather", 40, 150, 0, 0,
      "cloud2", "images/sprites/air_temple_mini/cloud", 126, 220, 0, 0,
      "whirl", "images/sprites/air_temple_mini/whirl", 70, 440, 0, 0,
      "cloud1", "images/sprites/air_temple_mini/cloud", 780, 220, 0, 0,
      "feather2", "images/sprites/air_temple_mini/feather", 924, 150, 0, 0,
      "bird", "images/sprites/air_temple_mini/bird", 812, 460, 0, 0,
    },
    inserting_item = { "cloud_place1", "cloud_place2", "feather_place1", "feather_place2", "whirl_place", "bird_place" },
    -- each piece with every hollow that takes it
    selecting_item = {
      "cloud1", "cloud_place1", "cloud1", "cloud_place2", "cloud2", "cloud_place1", "cloud2", "cloud_place2",
      "feather1", "feather_place1", "feather1", "feather_place2",
      "feather2", "feather_place1", "feather2", "feather_place2",
      "whirl", "whirl_place", "bird", "bird_place",
    },
    PlateButton{ name = "SkipWaterTempleDoor", label = "minigame_skip", x = 774, y = 598,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "minigame_skip", x = 774, y = 598 },
  },
  MiniGameBars( false, nil, "sc20025_task" )
}
