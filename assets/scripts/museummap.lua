-- The travel map (screen 30002), laid out at the screen's origin: the
-- museum's plan, or the village or the temples once the story has moved
-- there ("ChapterID" 2 and 3), as the map itself chooses its places.
-- The map finds its windows below the one named "Mapholder". That is a
-- window of its own: the game closes a top window named "Mapholder" before
-- it opens the place chosen on the map, and the screen the map was swapped
-- into must stay open for that place. The map draws its doors over what
-- comes before it, so it comes last.

local chapter = GetGameState( "ChapterID" )

-- The seal over a place done ("<place>_done"), which the map shows.
local function Seal( place, x, y )
  return Bitmap{ name = place .. "_done", x = x, y = y, image = "images/backgrounds/museummap/done" }
end

-- The place windows of a layout: their rings show while the pointer is
-- over them, and they are where a click enters the place.
local function Places()
  if chapter == "2" then
    return
      Bitmap{ name = "background", image = "images/backgrounds/museummap/villagemap" },
      Bitmap{ name = "halasz", x = 250, y = 530, image = "images/backgrounds/museummap/halasz" },
      Bitmap{ name = "raktar", x = 300, y = 325, image = "images/backgrounds/museummap/raktar" },
      Bitmap{ name = "kereskedo", x = 390, y = 145, image = "images/backgrounds/museummap/kereskedo" },
      Bitmap{ name = "hotel", x = 582, y = 175, image = "images/backgrounds/museummap/hotel" },
      Seal( "halasz", 362, 528 ), Seal( "raktar", 392, 322 ), Seal( "kereskedo", 494, 142 ),
      Seal( "hotel", 606, 168 )
  elseif chapter == "3" then
    return
      Bitmap{ name = "background", image = "images/backgrounds/museummap/templemap" },
      Bitmap{ name = "fotemplom", x = 375, y = 320, image = "images/backgrounds/museummap/fotemplom" },
      Bitmap{ name = "t1", x = 246, y = 350, image = "images/backgrounds/museummap/t1" },
      Bitmap{ name = "t2", x = 395, y = 120, image = "images/backgrounds/museummap/t2" },
      Bitmap{ name = "t3", x = 544, y = 350, image = "images/backgrounds/museummap/t3" },
      Bitmap{ name = "t4", x = 395, y = 580, image = "images/backgrounds/museummap/t4" },
      Bitmap{ name = "camp", x = 250, y = 550, image = "images/backgrounds/museummap/camp" },
      Seal( "fotemplom", 480, 322 ), Seal( "t1", 316, 346 ), Seal( "t2", 466, 118 ), Seal( "t3", 614, 346 ),
      Seal( "t4", 466, 578 ), Seal( "camp", 318, 552 )
  end
  -- The museum's rooms are fixed areas of its plan; the dark room stays
  -- shut while the library's hidden door is, and the plan marks it as the
  -- map knows it: a question, or its name.
  return
    Bitmap{ name = "background", image = "images/backgrounds/museummap/museummap" },
    Window{ name = "HiddenIn", x = 408, y = 437, w = 95, h = 32 },
    Bitmap{ name = "DarkRoomUnknown", x = 408, y = 437, image = "images/backgrounds/museummap/darkroom_unknown" },
    Bitmap{ name = "DarkRoomNamed", x = 408, y = 437, image = "images/backgrounds/museummap/darkroom_named" }
end

local ink = Color( 58, 36, 16 )
local holder = { name = "Mapholder", x = 0, y = 0, w = 1024, h = 768 }
for _, place in ipairs{ Places() } do
  table.insert( holder, place )
end
-- The picture of the place under the pointer, in the framed window, and
-- the room's description on the card below it.
table.insert( holder, Bitmap{ name = "DYNKEP", x = 682, y = 166 } )
table.insert( holder, Text{ name = "MapDescriptionHead", x = 684, y = 418, w = 260, h = 34,
                            font = { "images/fonts/comic.mvec", 21, ink }, flags = kHAlignCenter + kVAlignCenter } )
table.insert( holder, Text{ name = "MapDescription", x = 690, y = 466, w = 248, h = 112,
                            font = { "images/fonts/insula.mvec", 17, ink }, flags = kHAlignCenter } )
table.insert( holder, MapsWnd{ name = "museummap", x = 0, y = 0, w = 1024, h = 768 } )
-- The museum's plan leads out to the town: the first chapter's map, in
-- place of the screen below, while the story is in the town (the
-- professor's house, then the museum, then the airport). Like the back
-- button, it lies over the map window.
if chapter == "" or chapter == "0" then
  table.insert( holder, Button{ name = "ChapterMap", x = 382, y = 596,
    graphics = { "images/backgrounds/museummap/townmap", "images/backgrounds/museummap/townmap_lit",
                 "images/backgrounds/museummap/townmap_lit" },
    command = function()
      local script = SetActualScreen( 30001 )
      if script ~= "" then SwapMapScreen( script ) end
    end } )
end
-- Opened over a scene, the map can be put away again: the button lies over
-- the map window, which would take its clicks.
if gMapOverScreen then
  table.insert( holder, PlateButton{ name = "MapBack", label = "menu_back", x = 694, y = 626,
                                     command = function() CloseWindow() end } )
end

MakeDialog{ Window( holder ) }
