-- The great altar (screen 10026), the last puzzle: the four elements'
-- golden tablets and two sun discs lie on the ledge before the altar. A
-- click takes one up and the next lays it down: in a recess that takes it
-- it stays and glows, anywhere else it goes back. Each tablet has its own
-- recess on the altar's face; the two discs are alike, either fits either
-- pillar. With all six set the story ends ("main_temple_finish"), the end
-- screen shows over the whole altar, and a click on it, a second on, leads
-- to the main menu, whose "Resume" shows it again. The altar has no scene
-- panel: its own menu button and skip lie in the bottom corners, which the
-- end screen covers.

-- The end screen's words, each a label over the band of its picture.
local function EndText( t )
  t.x, t.w = 172, 680
  t.flags = kHAlignCenter + kVAlignCenter
  return Text( t )
end

MakeDialog{
  main_temple_oltar_window{ name = "main_temple_oltar", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/main_temple_oltar/main_temple_oltar", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    scenarioID = 10026, scenario_Name = "sc10026", scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "MainTempleStartDlg", "str", "'scripts/general_text_box.lua', body = 'sc10026_start'",
    },
    -- "bgeff" is the ambient loop the window starts; "OnSelect" a piece
    -- taken up, "OnPlace1" one laid down where no recess takes it,
    -- "OnPlace2" one set.
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/fire_temple_hall.ogg",
      "OnSelect", "audio/sfx/temple_stone_lift.ogg",
      "OnPlace1", "audio/sfx/temple_stone_back.ogg",
      "OnPlace2", "audio/sfx/temple_stone_set.ogg",
    },
    -- name, picture, left, top, layer, value. Each recess shows its piece
    -- once set (the same picture, 72 x 72, whose opaque pixels take the
    -- drop); the loose pieces come last, so that the one in hand is drawn
    -- over the altar.
    specialSprites = {
      "earth_place", "images/sprites/main_temple_oltar/earth", 357, 291, 0, 0,
      "fire_place", "images/sprites/main_temple_oltar/fire", 595, 291, 0, 0,
      "water_place", "images/sprites/main_temple_oltar/water", 357, 401, 0, 0,
      "air_place", "images/sprites/main_temple_oltar/air", 595, 401, 0, 0,
      "sun_left_place", "images/sprites/main_temple_oltar/sun", 228, 284, 0, 0,
      "sun_right_place", "images/sprites/main_temple_oltar/sun", 724, 284, 0, 0,
      "fire", "images/sprites/main_temple_oltar/fire", 254, 616, 0, 0,
      "sun1", "images/sprites/main_temple_oltar/sun", 342, 616, 0, 0,
      "water", "images/sprites/main_temple_oltar/water", 430, 616, 0, 0,
      "earth", "images/sprites/main_temple_oltar/earth", 522, 616, 0, 0,
      "sun2", "images/sprites/main_temple_oltar/sun", 610, 616, 0, 0,
      "air", "images/sprites/main_temple_oltar/air", 698, 616, 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0 plays once), first
    -- frame, period, blend: the glow of a recess just filled, which the
    -- altar lays centred on it
    specialanims = {
      "e01", "images/backgrounds/main_temple_oltar/glow/e01", 0, 0, 6, 0, 0, 0, 4, 0,
    },
    inserting_item = { "earth_place", "fire_place", "water_place", "air_place", "sun_left_place", "sun_right_place" },
    -- each piece with the recesses that take it
    selecting_item = {
      "earth", "earth_place", "fire", "fire_place", "water", "water_place", "air", "air_place",
      "sun1", "sun_left_place", "sun1", "sun_right_place", "sun2", "sun_left_place", "sun2", "sun_right_place",
    },
    PlateButton{ name = "MainMenu", label = "menu_button", x = 772, y = 700,
                 command = function() GoToScreen( -1 ) end },
    PlateButton{ name = "SkipWaterTempleDoor", label = "minigame_skip", x = 12, y = 700,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "minigame_skip", x = 12, y = 700 },
    -- what to do, between the corners
    Text{ name = "task", label = "sc10026_task", x = 262, y = 700, w = 500, h = 56,
          font = { "images/fonts/comic.mvec", 20, Color( 255, 232, 160 ) }, flags = kHAlignCenter + kVAlignCenter },
    -- The end screen, hidden until the story has ended; its click goes
    -- through to the altar, which opens the main menu (the words asking
    -- for it show once a click counts).
    Window{ name = "TheEndWnd", x = 0, y = 0, w = 1024, h = 768, flags = 0,
      Bitmap{ name = "picture", image = "images/backgrounds/main_temple_oltar/theend" },
      EndText{ name = "title", label = "sc10026_end_title", y = 424, h = 64,
               font = { "images/fonts/insula.mvec", 44, Color( 248, 216, 120 ) } },
      EndText{ name = "story", label = "sc10026_end_story", y = 488, h = 100,
               font = { "images/fonts/comic.mvec", 22, Color( 246, 234, 208 ) } },
      EndText{ name = "credits", label = "sc10026_end_credits", y = 592, h = 52,
               font = { "images/fonts/comic.mvec", 18, Color( 216, 196, 160 ) } },
      EndText{ name = "click", label = "sc10026_end_click", y = 648, h = 44,
               font = { "images/fonts/insula.mvec", 24, Color( 232, 184, 56 ) } },
    },
  },
  particleWindow{ name = "particleWindow", x = 0, y = 0, w = 1024, h = 768, particles = particles }
}
