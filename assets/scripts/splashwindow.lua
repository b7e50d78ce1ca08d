-- The splash dialog: plays the sequence named by the text that opened it
-- (gDialogTable.swfSplashName). The game closes the dialog by its name,
-- "SplashWindowDlg", when a sequence ends without a next screen. A story
-- keeps the reader's place in it under a progress key of its own (the game
-- names it), and begins at the caption the key holds.
--
-- Movies do not play here: every story sequence is a still picture with
-- its subtitles ("FLASH_STnn_TICK" labels, a tick being 16 ms) and music.

-- Sequences, 8 cells a row: name, movie or picture (for the opening, the
-- folder of its pictures), next screen, a further window to close,
-- scripts to preload, text configuration, music, sound.
SplashList = {
  -- The opening: every picture of images/splash/, then the main menu.
  "photos&trailers", "images/splash/", "scripts/mainmenu.lua", "", "", "", "audio/music/mainmenu.ogg", "",

  -- A new game: the professor's letter and how the journey began.
  "story_letter", "images/story/letter", "", "", "",
  "ID=FLASH_ST01,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=48,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/story.ogg", "",
  "story_museum", "images/story/museum", "", "", "",
  "ID=FLASH_ST02,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=36,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/story.ogg", "",
  "story_departure", "images/story/departure", "", "", "",
  "ID=FLASH_ST03,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=30,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/story.ogg", "",

  -- The dark room: the old plate thrown on the wall, then the print (the
  -- room goes on by itself after each).
  "darkroomMovie1", "images/story/darkroom_plate", "", "", "",
  "ID=FLASH_ST04,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=30,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/museum.ogg", "",
  "darkroomMovie2", "images/story/darkroom_print", "", "", "",
  "ID=FLASH_ST05,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=30,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/museum.ogg", "",

  -- The journeys, each leading on to the next chapter's first screen.
  "move_europe", "images/story/voyage", "scripts/storyend.lua", "", "",
  "ID=FLASH_ST06,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=30,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/story.ogg", "",
  "move_south_america", "images/story/river", "scripts/storyend.lua", "", "",
  "ID=FLASH_ST07,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=30,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/village.ogg", "",

  -- The temple: the great door opens onto the altar; at the end the
  -- altar's own screen takes over again to show the end.
  "main_temple_door_open", "images/story/door_open", "scripts/storyend.lua", "", "",
  "ID=FLASH_ST08,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=30,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/temples.ogg", "",
  "main_temple_finish", "images/story/altar_dawn", "", "", "",
  "ID=FLASH_ST09,TxtPosY=648,FADE=true,FADING_FRAMES=12,SHOW_TIME=40,IS_BCKG=true,IS_CONTINUE=true,BG_FILE=images/story/txtbg",
  "audio/music/temples.ogg", "",
}

-- The screen each journey leads to, for "scripts/storyend.lua": the
-- chapter map with the airfield open, the village's landing stage, the
-- great altar.
local kLeadsTo = { move_europe = 30001, move_south_america = 10011, main_temple_door_open = 10026 }
gStoryLeadsTo = kLeadsTo[gDialogTable.swfSplashName]

MakeDialog{
  name = "SplashWindowDlg",
  SplashWindow{ name = "SplashWindow", x = 0, y = 0, w = 1024, h = 768,
    strSplashName = gDialogTable.swfSplashName, logoShowTime = 20, SplashList = SplashList,
    Bitmap{ name = "SplashTxtBG", x = 0, y = 648, w = 1024, h = 80 },
    Text{ name = "SplashTxt", x = 0, y = 648, w = 1024, h = 80, flags = kHAlignCenter + kVAlignCenter,
          font = { "images/fonts/insula.mvec", 26, Color( 250, 236, 204 ) } },
  },
}
