-- The main menu (screen -1): the study by night, the greeting, the menu's
-- buttons on the calm left half and its five pages, one open at a time on
-- the right. The menu fades its items in once a run; the pages start
-- closed.

-- The menu offers its own "CloseWindow" (a window of the menu by name),
-- which would take the place of the library's (the dialogs' close) for good:
-- the menu's goes by another name here, and the library's stays.
gLibraryCloseWindow = gLibraryCloseWindow or CloseWindow

local kPageX, kPageY = 440, 170
local kTitleFont = { "images/fonts/insula.mvec", 30, Color( 248, 216, 120 ) }
local kTextFont = { "images/fonts/comic.mvec", 22, Color( 246, 234, 208 ) }
local kDarkFont = { "images/fonts/insula.mvec", 26, Color( 52, 32, 12 ) }

-- The pages, opened one at a time.
local kPages = { "newGame", "ChoosePlayerWindow", "DeletePlayerPage", "Optionspage", "Creditspage",
                 "InstructionPage" }
-- As many players as the list has plates.
local kMaxPlayers = 10

function ShowMenuPage( page )
  for _, other in ipairs( kPages ) do gMenuCloseWindow( other ) end
  OpenWindow( page )
  SetCurrentPage( page )
end

function CloseMenuPage()
  gMenuCloseWindow( GetCurrentPage() )
  SetCurrentPage( "" )
end

-- Whether the new-player page was opened by "Play": its OK then goes on
-- into the game rather than back to the menu.
local playOnceNamed = false

-- The new-player page: an empty name field, its OK button hidden until a
-- letter is typed, and nothing said of a name tried before.
function OpenNewPlayerPage()
  playOnceNamed = false
  ShowMenuPage( "newGame" )
  ClearTextEdit()
  SetLabel( "newplayerhint", "" )
  EnableWindow( "NewPlayerOK", false )
end

-- The player list, named afresh: players come and go while the menu shows.
function OpenChoosePlayerPage()
  ShowMenuPage( "ChoosePlayerWindow" )
  SetPlayerChoices()
end

-- The options as the current player has them now: the page was built with
-- the menu, before a new player or another one chosen since.
function OpenOptionsPage()
  ShowMenuPage( "Optionspage" )
  UpdateSettings()
end

-- Why the new-player page takes no player of that name, or nil.
local function NameRefusal( name )
  if GetUserMaxnumber() >= kMaxPlayers then return "newplayer_full" end
  if name == "" then return "newplayer_empty" end
  if IsNameInUse( name ) then return "newplayer_taken" end
  return nil
end

-- A new player starts a new game of their own: nothing of the player
-- before them carries over. Blanks around the name are no part of it.
function CreatePlayerFromPage()
  local name = string.gsub( GetLabel( "nameedit" ), "^%s*(.-)%s*$", "%1" )
  local refusal = NameRefusal( name )
  -- A blank name keeps what the page said of it: that its letters cannot
  -- be used, when it is blank for want of them.
  if refusal == "newplayer_empty" and GetLabel( "newplayerhint" ) ~= "" then return end
  if refusal then
    SetLabel( "newplayerhint", GetString( refusal ) )
    return
  end
  CreateNewUser( name )
  InitPreferences()
  SetResumedActualScreenID( -1 )
  SetWelcomeName()
  CloseMenuPage()
  if playOnceNamed then PlayNewGame() end
end

-- The delete plate of the player list asks first, naming the player the
-- delete removes: the one playing now, whom the list's choice made current.
function AskDeletePlayer()
  ShowMenuPage( "DeletePlayerPage" )
  SetLabel( "deleteplayerask", GetString( "chooseplayer_deleteask", QuoteMarkup( GetNewPlayer() ) ) )
end

-- The chosen player goes with their saved game and progress; the others
-- keep theirs. The list shows again while players are left.
function DeletePlayerFromPage()
  DeleteUser( 0 )
  SetWelcomeName()
  if GetUserMaxnumber() > 0 then
    OpenChoosePlayerPage()
  else
    CloseMenuPage()
  end
end

-- A new game: the professor's letter and the story so far, once, then the
-- chapter's map. Without a player the new-player page opens first, and the
-- game starts once the player is named.
function PlayNewGame()
  if GetUserMaxnumber() == 0 then
    OpenNewPlayerPage()
    playOnceNamed = true
    return
  end
  StopMenuMusic()
  if IsReadLetter() then
    PlayStory( OpeningLeftMidway() )
  else
    PlayStory( kOpeningStory )
  end
  GoToScreen( 30001 )
end

-- The story of a new game: the professor's letter, then how the journey
-- began, each a still picture with its subtitles and music.
kOpeningStory = { "story_letter", "story_museum", "story_departure" }

function PlayStory( sequences )
  for _, name in ipairs( sequences ) do
    DisplayDialog{ "scripts/splashwindow.lua", swfSplashName = name }
  end
end

-- What is left of the opening when the game was closed over it: the
-- picture it showed (taken up at its caption) and those after it; none
-- once it was read to its end.
function OpeningLeftMidway()
  for first, name in ipairs( kOpeningStory ) do
    if IsStoryLeftMidway( name ) then
      local left = {}
      for k = first, table.getn( kOpeningStory ) do table.insert( left, kOpeningStory[ k ] ) end
      return left
    end
  end
  return {}
end

function ResumeGame()
  StopMenuMusic()
  PlayStory( OpeningLeftMidway() )
  GoToScreen( GetResumedActualScreenID() )
end

-- A page's plate and its title ("label"). (A group is one entry of a
-- window's table: a list of windows there would lose all but its first.)
local function PagePlate( t )
  return Group{ Bitmap{ x = 0, y = 0, image = "images/menu/panel" },
    Text{ label = t.label, x = 40, y = 22, w = 480, h = 52, font = kTitleFont, flags = kHAlignCenter + kVAlignCenter } }
end

-- The small plate at the foot of a page, which closes it unless the table
-- gives another command.
local function PageButton( t )
  t.y = 466
  t.scale = 0.6
  t.label = t.label or "menu_back"
  t.command = t.command or CloseMenuPage
  return PlateButton( t )
end

local function MenuButton( t )
  t.x = 90
  return PlateButton( t )
end

-- A setting's box and its words ("label"); the box's command is the
-- setting's switch.
local function OptionBox( t )
  return Group{ Button{ name = t.name, type = kToggle, x = 60, y = t.y, command = t.command,
                        graphics = { "images/menu/check_off", "images/menu/check_on",
                                     "images/menu/check_off", "images/menu/check_on" } },
    Text{ label = t.label, x = 110, y = t.y, w = 380, h = 36, font = kTextFont, flags = kVAlignCenter } }
end

-- A volume's words ("label") over its slider.
local function VolumeSlider( t )
  return Group{ Text{ label = t.label, x = 60, y = t.y, w = 440, h = 30, font = kTextFont, flags = kVAlignCenter },
    Bitmap{ x = 130, y = t.y + 46, image = "images/menu/rail" },
    Slider{ name = t.name, x = 130, y = t.y + 34, w = 300, h = 36, sliderimage = "images/menu/knob" } }
end

-- The ten player plates of the choose-player page, in two columns; the
-- game names them (their "label" texts) and shows one for each player. A
-- name, wherever it shows, shrinks to fit its line. The plates are one
-- radio group: the one chosen is the only one lit.
local function PlayerButtons()
  local buttons = { BeginGroup() }
  for row = 0, 4 do
    for column = 0, 1 do
      local n = row * 2 + column
      table.insert( buttons, Button{ name = "button" .. n, type = kRadio, x = 50 + column * 240, y = 150 + row * 56,
                                     graphics = { "images/menu/player_off", "images/menu/player_on",
                                                  "images/menu/player_off", "images/menu/player_on" },
                                     command = function() SelectPlayer( n ) end,
                                     Text{ name = "label", label = "#", x = 12, y = 0, w = 196, h = 40,
                                           font = kTextFont, flags = kHAlignCenter + kVAlignCenter,
                                           fitline = true } } )
    end
  end
  return Group( buttons )
end

MakeDialog{
  MainMenu{ name = "mainmenu", x = 0, y = 0, w = 1024, h = 768,
    -- The room, the clouds over its window and the lamplight on the desk
    -- (images/backgrounds/mainmenu/mainmenu is the three laid together).
    layers = { { "images/backgrounds/mainmenu/room", "", 0, 0, 1 },
               { "images/backgrounds/mainmenu/clouds", "", 574, 110, 2 },
               { "images/backgrounds/mainmenu/glow", "", 680, 210, 3 } },

    -- The greeting ends short of the pages, which open over the menu.
    Text{ name = "welcomebl", label = "welcome", x = 62, y = 162, w = 374, h = 44,
          font = { "images/fonts/insula.mvec", 30, Color( 0, 0, 0 ) }, flags = kVAlignCenter, fitline = true },
    Text{ name = "welcome", label = "welcome", x = 60, y = 160, w = 374, h = 44, font = kTitleFont,
          flags = kVAlignCenter, fitline = true },

    MenuButton{ name = "PlayGame", label = "menu_play", y = 220, command = PlayNewGame },
    MenuButton{ name = "Resume", label = "menu_resume", y = 220, command = ResumeGame },
    MenuButton{ name = "NewPlayer", label = "menu_newplayer", y = 290, command = OpenNewPlayerPage },
    MenuButton{ name = "Options", label = "menu_options", y = 360, command = OpenOptionsPage },
    MenuButton{ name = "Credits", label = "menu_credits", y = 430,
                command = function() ShowMenuPage( "Creditspage" ) end },
    MenuButton{ name = "Instruction", label = "menu_instructions", y = 500,
                command = function() ShowMenuPage( "InstructionPage" ) end },
    MenuButton{ name = "Quit", label = "menu_quit", y = 570,
                command = function() ReadFile( "scripts/saveAndQuit.lua" ) end },
    PlateButton{ name = "CreateNewPlayer", label = "menu_changeplayer", x = 114, y = 650, scale = 0.8,
                 command = OpenChoosePlayerPage },

    Window{ name = "newGame", x = kPageX, y = kPageY, w = 560, h = 540,
      PagePlate{ label = "newplayer_title" },
      Text{ label = "newplayer_prompt", x = 60, y = 120, w = 440, h = 36, font = kTextFont, flags = kHAlignCenter },
      Bitmap{ x = 100, y = 180, image = "images/menu/field" },
      NewgameWindow{ name = "newgamepage", x = 100, y = 180, w = 360, h = 52,
        -- Any letter the keyboard gives ("utf8") that the game can write;
        -- the page says why another does not show. Enter presses OK, the
        -- page's default button while it shows.
        TextEdit{ name = "nameedit", x = 16, y = 6, w = 328, h = 40, length = 16, utf8 = true, font = kDarkFont,
                  flags = kVAlignCenter, fitline = true, enablewindow = "NewPlayerOK",
                  refusalwindow = "newplayerhint", refusallabel = "newplayer_unusable" },
      },
      Text{ name = "newplayerhint", label = "#", x = 60, y = 250, w = 440, h = 180, font = kTextFont,
            flags = kHAlignCenter },
      PageButton{ name = "NewPlayerOK", label = "menu_ok", x = 316, default = true, command = CreatePlayerFromPage },
      PageButton{ name = "NewPlayerBack", x = 100 },
    },

    Window{ name = "ChoosePlayerWindow", x = kPageX, y = kPageY, w = 560, h = 540,
      PagePlate{ label = "chooseplayer_title" },
      Text{ label = "chooseplayer_playing", x = 40, y = 96, w = 230, h = 36, font = kTextFont,
            flags = kHAlignRight + kVAlignCenter },
      Text{ name = "selplayerName", label = "#", x = 284, y = 96, w = 236, h = 36, font = kTitleFont,
            flags = kVAlignCenter, fitline = true },
      PlayerButtons(),
      -- After the plates, which it names as it is made.
      ChoosePlayerWindow{ name = "playerlist", x = 0, y = 0, w = 1, h = 1 },
      PageButton{ name = "ChoosePlayerBack", x = 100 },
      PageButton{ name = "DeletePlayer", label = "chooseplayer_delete", x = 316, command = AskDeletePlayer },
    },

    Window{ name = "DeletePlayerPage", x = kPageX, y = kPageY, w = 560, h = 540,
      PagePlate{ label = "chooseplayer_deletetitle" },
      Text{ name = "deleteplayerask", label = "#", x = 60, y = 120, w = 440, h = 300, font = kTextFont,
            flags = kHAlignCenter },
      PageButton{ name = "DeletePlayerKeep", label = "chooseplayer_keep", x = 100, command = OpenChoosePlayerPage },
      PageButton{ name = "DeletePlayerYes", label = "chooseplayer_delete", x = 316, command = DeletePlayerFromPage },
    },

    Window{ name = "Optionspage", x = kPageX, y = kPageY, w = 560, h = 540,
      OptionsWindow{ name = "options", x = 0, y = 0, w = 560, h = 540, bgimage = "images/menu/panel",
                     BGw = 560, BGh = 540,
        Text{ label = "options_title", x = 40, y = 22, w = 480, h = 52, font = kTitleFont,
              flags = kHAlignCenter + kVAlignCenter },
        OptionBox{ name = "FullScreenText", label = "options_fullscreen", y = 104,
                   command = function() ToggleFullScreen() end },
        OptionBox{ name = "mutebox", label = "options_mute", y = 152, command = function() ToggleSoundMute() end },
        OptionBox{ name = "cursorbox", label = "options_cursor", y = 200, command = function() ToggleCursor() end },
        OptionBox{ name = "helpbox", label = "options_help", y = 248, command = function() ToggleHelp() end },
        VolumeSlider{ name = "sfxlevelslider", label = "options_effects", y = 300 },
        VolumeSlider{ name = "musiclevelslider", label = "options_music", y = 380 },
        PageButton{ name = "OptionsBack", x = 208, command = function() SaveVolumes() CloseMenuPage() end },
      },
    },

    Window{ name = "Creditspage", x = kPageX, y = kPageY, w = 560, h = 540,
      PagePlate{ label = "credits_title" },
      Text{ label = "credits_text", x = 40, y = 96, w = 480, h = 360, font = kTextFont,
            flags = kHAlignCenter },
      PageButton{ name = "CreditsBack", x = 208 },
    },

    Window{ name = "InstructionPage", x = kPageX, y = kPageY, w = 560, h = 540,
      Bitmap{ x = 0, y = 0, image = "images/menu/panel" },
      InstructionWindow{ name = "instructions", x = 0, y = 0, w = 560, h = 540, bitmapCenterX = 280,
        Bitmap{ x = 122, y = 92, image = "images/menu/frame" },
        Bitmap{ name = "InstructionImg", x = 130, y = 100 },
        Text{ name = "InstructionTitle", label = "#", x = 40, y = 22, w = 480, h = 52, font = kTitleFont,
              flags = kHAlignCenter + kVAlignCenter },
        Text{ name = "InstructionText", label = "#", x = 40, y = 336, w = 480, h = 120, font = kTextFont,
              flags = kHAlignCenter },
        PageButton{ name = "BackBtn", label = "instructions_back", x = 30, command = function() InstructionBack() end },
        PageButton{ name = "NextBtn", label = "instructions_next", x = 386, command = function() InstructionNext() end },
        PageButton{ name = "InstructionsClose", x = 208 },
      },
    },
  },
}

gMenuCloseWindow = CloseWindow
CloseWindow = gLibraryCloseWindow

-- The items fade in, in stages, the first time the menu shows in a run.
for _, name in ipairs{ "welcomebl", "welcome", "PlayGame", "NewPlayer", "Options", "Credits", "Instruction",
                       "Quit" } do
  HideWindow( name )
end
