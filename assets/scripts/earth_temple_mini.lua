-- The earth temple's small altar (screen 20022): a slab of mossy stone with
-- a hexagon sunk in it, cut in six triangular hollows, and the six carved
-- triangles that fill them lying on the pillars and the floor: the
-- mountain, the tree and the sprout, each with the hollow of its sign, and
-- three alike with a leaf, any of which fits any hollow of the leaf. A
-- click takes a piece up and the next lays it down: dropped on its
-- hollow's triangle it stays, anywhere else it goes back. With every piece
-- set the way leads back to the altar. The skip button shows a while after
-- the first piece laid down.
MakeDialog{
  earth_templewindow_mini{ name = "earth_temple_mini", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/earth_temple_mini/board", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    fg = "images/backgrounds/earth_temple_mini/slab", fgW = 400, fgH = 420, fgx = 312, fgy = 20,
    fg2 = "images/backgrounds/earth_temple_mini/roots", fg2W = 1024, fg2H = 768, fg2x = 0, fg2y = 0,
    -- the build alone reads this: the altar as it first shows
    screenPicture = "images/backgrounds/earth_temple_mini/earth_temple_mini",
    scenarioID = 20022, scenario_Name = "sc20022", scenario_Music = "audio/music/temples.ogg",
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/ixtlacoya_hall.ogg",
      "OnSelect", "audio/sfx/temple_stone_lift.ogg",
      "OnPlace1", "audio/sfx/temple_stone_back.ogg",
      "OnPlace2", "audio/sfx/temple_stone_set.ogg",
    },
    -- name, picture, left, top, layer, value. Each hollow shows its piece
    -- once set (the same picture; a drop counts on its opaque triangle, so
    -- the hollows' overlapping boxes do not matter); the loose pieces come
    -- last, so that the one in hand is drawn over the slab.
    specialSprites = {
      "mountain_place", "images/sprites/earth_temple_mini/mountain", 342, 72, 0, 0,
      "leaf_place1", "images/sprites/earth_temple_mini/leaf", 427, 72, 0, 0,
      "tree_place", "images/sprites/earth_temple_mini/tree", 512, 72, 0, 0,
      "leaf_place2", "images/sprites/earth_temple_mini/leaf", 342, 220, 0, 0,
      "sprout_place", "images/sprites/earth_temple_mini/sprout", 427, 220, 0, 0,
      "leaf_place3", "images/sprites/earth_temple_mini/leaf", 512, 220, 0, 0,
      "leaf1", "images/sprites/earth_temple_mini/leaf", 60, 140, 0, 0,
      "tree", "images/sprites/earth_temple_mini/tree", 794, 140, 0, 0,
      "mountain", "images/sprites/earth_temple_mini/mountain", 40, 440, 0, 0,
      "leaf2", "images/sprites/earth_temple_mini/leaf", 230, 440, 0, 0,
      "sprout", "images/sprites/earth_temple_mini/sprout", 624, 440, 0, 0,
      "leaf3", "images/sprites/earth_temple_mini/leaf", 814, 440, 0, 0,
    },
    inserting_item = {
      "mountain_place", "leaf_place1", "tree_place", "leaf_place2", "sprout_place", "leaf_place3",
    },
    -- each piece with every hollow that takes it
    selecting_item = {
      "mountain", "mountain_place", "tree", "tree_place", "sprout", "sprout_place",
      "leaf1", "leaf_place1", "leaf1", "leaf_place2", "leaf1", "leaf_place3",
      "leaf2", "leaf_place1", "leaf2", "leaf_place2", "leaf2", "leaf_place3",
      "leaf3", "leaf_place1", "leaf3", "leaf_place2", "leaf3", "leaf_place3",
    },
    PlateButton{ name = "SkipWaterTempleDoor", label = "minigame_skip", x = 774, y = 598,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "minigame_skip", x = 774, y = 598 },
  },
  MiniGameBars( false, nil, "sc20022_task" )
}
