-- Run once at start-up, after the window types are registered and before
-- the progress keys are set: what every screen shares, and the window the
-- opening sequence and the first screens open in. Nothing here may read a
-- progress key.

-- The look of texts and buttons wherever a window names no other.
gGameStyle = {
  font = { "images/fonts/insula.mvec", 20, Color( 250, 236, 204 ) },
  sound = "audio/sfx/sfx_button_press.ogg",
  rolloversound = "audio/sfx/sfx_button_rollover.ogg",
}
SetDefaultStyle( gGameStyle )

-- The effects of every screen's particle overlay, 14 values an effect:
-- name, particle script, moving, end x, end y, speed, radius x, radius y,
-- next effect, chain on arrival, path type, start sound, stop sound, shape.
-- Path type 3 circles the effect's point as many times as its end x says.
-- Every effect's particles die by themselves, so that it retires.
particles = {
  -- An item picked; it flies to the inventory and arrives there.
  "PickParticle", "fx/sparkle.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "audio/sfx/sfx_pick.ogg", "", 0,
  "RunningParticle", "fx/trail.lua", "true", 0, 0, 9, 0, 0, "", "false", 1,
    "", "audio/sfx/sfx_arrival.ogg", 0,
  -- The hint round its item, its line from the item list, the sparkle of
  -- an item arriving in the inventory, and the hint button's glow.
  "HintParticle", "fx/hint.lua", "false", 0, 0, 0, 30, 30, "", "false", 0,
    "audio/sfx/sfx_hint.ogg", "", 1,
  "HintLineParticle", "fx/trail.lua", "true", 0, 0, 12, 0, 0, "", "false", 1,
    "", "", 2,
  "HintParticle2", "fx/sparkle.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "", "", 0,
  "HintFeltUp", "fx/sparkle.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "", "", 0,
  -- The scenes' own: a puzzle come right, powder and dust stirred up, a
  -- pane of glass cut and lifted out, a hidden door showing itself.
  "PuzzleParticle", "fx/puzzle.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "audio/sfx/sfx_effect_start.ogg", "", 0,
  "PowderLeftParticle", "fx/powder.lua", "true", 1, 0, 4, 36, 22, "", "false", 3,
    "audio/sfx/sfx_dust.ogg", "", 0,
  "PorLeftParticle", "fx/dust_fall.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "audio/sfx/sfx_dust.ogg", "", 0,
  "PorLeftParticle2", "fx/dust_swirl.lua", "true", 2, 0, 5, 50, 50, "", "false", 3,
    "audio/sfx/sfx_dust.ogg", "", 0,
  "PorLeftParticle3", "fx/dust_crumble.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "audio/sfx/sfx_dust.ogg", "", 0,
  "PorLeftParticle4", "fx/dust_cloud.lua", "false", 0, 0, 0, 120, 80, "", "false", 0,
    "audio/sfx/sfx_dust.ogg", "", 1,
  "GlassScretchParticle", "fx/glass_scratch.lua", "false", 0, 0, 0, 45, 45, "", "false", 0,
    "audio/sfx/sfx_glass_scratch.ogg", "", 1,
  "OpenGlassParticle", "fx/glass_open.lua", "false", 0, 0, 0, 45, 45, "", "false", 0,
    "audio/sfx/sfx_glass_break.ogg", "", 1,
  "HiddenDoorParticle", "fx/hidden_door.lua", "false", 0, 0, 0, 50, 110, "", "false", 0,
    "audio/sfx/sfx_effect_start.ogg", "audio/sfx/sfx_effect_stop.ogg", 0,
}

-- Called by the game whenever the players change: names the player
-- buttons of the menu's player page and shows one for each player, each
-- name as typed (not read as markup).
function UpdatePlayerChoices( current, count, names )
  for i = 0, 9 do
    local button = "button" .. i
    local name = names[i + 1]
    if name then
      SetLabel( button, QuoteMarkup( name ) )
      SetButtonToggleState( button, i == current )
    end
    EnableWindow( button, name ~= nil )
  end
end

-- The museum library, where the Ixtlacoya mini-game's end leads.
gMuseumBibliothequeID = 10008

-- Leaves the screen for the one with that id, as the maps do. The game
-- answers an empty script while a preload runs: the screen stays.
function GoToScreen( id )
  local script = SetActualScreen( id )
  if script ~= "" then SwapToModal( script ) end
end

-- Closes the dialog over a scene; one that names the screen its close
-- leads to (leadsTo = SCREEN ID) swaps that screen in for the scene, so
-- that a dialog the scene offers while its condition holds cannot come
-- back. While a preload runs the game answers no screen: the dialog only
-- closes.
-- A box that opens by itself is read once the player closes it: the table
-- it was opened with names what that sets, read = { KEY, VALUE }, so that a
-- game closed over the box finds it unread and shows it again.
function MarkRead( read )
  if read then SetState( read[1], read[2] ) end
end

function CloseDialogLeadingTo( leadsTo )
  local script = leadsTo and SetActualScreen( leadsTo ) or ""
  if script ~= "" then SwapComixScreen( script ) else CloseWindow() end
end

-- A plate button with a text of the string table on it; the table gives
-- the button's name, place and command, and "label" its text.
function PlateButton( t )
  local scale = t.scale or 1
  t.graphics = { "images/backgrounds/main/button", "images/backgrounds/main/button",
                 "images/backgrounds/main/button" }
  table.insert( t, Text{ name = "label", label = t.label, x = 0, y = 0, w = 240 * scale, h = 56 * scale,
                         flags = kHAlignCenter + kVAlignCenter } )
  return Button( t )
end

-- A plate button's greyed twin, shown in its place while it cannot be
-- pressed.
function GreyedPlate( t )
  local scale = t.scale or 1
  return Window{ name = t.name, x = t.x, y = t.y, w = 240 * scale, h = 56 * scale,
    Bitmap{ name = "plate", image = "images/backgrounds/main/button", scale = scale },
    Text{ name = "label", label = t.label, x = 0, y = 0, w = 240 * scale, h = 56 * scale,
          font = { "images/fonts/insula.mvec", 20, Color( 150, 128, 100 ) },
          flags = kHAlignCenter + kVAlignCenter },
  }
end

-- Opens the travel map over the screen, in a modal window named
-- "Mapholder": the game closes that window before it swaps in the room
-- chosen on the map, and its back button closes it over the screen.
function OpenTravelMap()
  local name = PushModal( "Mapholder" )
  gMapOverScreen = true
  ReadFile( "scripts/museummap.lua" )
  gMapOverScreen = nil
  WaitForCloseMessage( name )
end

-- A button of the scene panel: a brass-rimmed plate with its text on the
-- left and its medallion at the right end, where its flash plays.
function PanelButton( t )
  t.graphics = { t.image, t.image, t.image }
  t.image = nil
  table.insert( t, Text{ name = "label", label = t.label, x = 10, y = 0, w = 138, h = 42,
                         flags = kHAlignCenter + kVAlignCenter } )
  return Button( t )
end

-- Adds to a bar's table the map button "OpenMap" at (x, y), which opens the
-- travel map over the screen, and in its place, while the map is not
-- offered (the old archive and its easel lead nowhere else), its greyed
-- twin "OpenMapDisabled": the plate dimmed, its label greyed. The bar's
-- window shows the one or the other.
function AddMapButton( bar, x, y )
  table.insert( bar, PanelButton{ name = "OpenMap", label = "hud_map", image = "images/backgrounds/main/hud/map_button",
                                  x = x, y = y, command = function() OpenTravelMap() end } )
  table.insert( bar, Window{ name = "OpenMapDisabled", x = x, y = y, w = 180, h = 42,
    Bitmap{ name = "plate", image = "images/backgrounds/main/hud/map_button_off" },
    Text{ name = "label", label = "hud_map", x = 10, y = 0, w = 138, h = 42,
          font = { "images/fonts/insula.mvec", 20, Color( 150, 128, 100 ) },
          flags = kHAlignCenter + kVAlignCenter },
  } )
end

-- The bars of a hidden-object scene, drawn over its window, with the
-- particle overlay on top of all; a scene script lists them last. The
-- panel on the left (x 0..191) holds, from the top, the item list (its
-- slots 70 px apart from (75, 43) and (147, 43)), the hint vessel whose
-- water ("hintfillup") rises from y 433 to 346 as the charge grows, the
-- hint plate ("hinttop", under which the water hides; its two lit forms
-- shimmer in its place once the hint is ready), the inventory tray at
-- (6, 469), and the map and menu buttons, whose medallions lie where their
-- flashes play: (171, 658) and (171, 704). A scene with nothing to find
-- passes the window to lay on the list's board, over its empty recesses.
function SceneBars( listNote )
  local menu = { name = "GameMenu", x = 0, y = 0, w = 192, h = 768,
    Bitmap{ name = "panel", image = "images/backgrounds/main/hud/panel", x = 0, y = 0 },
    Bitmap{ name = "hintfillup", image = "images/backgrounds/main/hud/hintfill", x = 28, y = 433 },
    -- Drawn in this order, the plate at rest covers its lit forms.
    Bitmap{ name = "hinttop_water", image = "images/backgrounds/main/hud/hinttop_water", x = 18, y = 433 },
    Bitmap{ name = "hinttop_invert_water", image = "images/backgrounds/main/hud/hinttop_invert_water",
            x = 18, y = 433 },
    Bitmap{ name = "hinttop", image = "images/backgrounds/main/hud/hinttop", x = 18, y = 433 },
    Button{ name = "Hint", x = 18, y = 350, w = 156, h = 119,
            command = function() GetHint() end,
      Text{ name = "label", label = "hud_hint", x = 0, y = 83, w = 156, h = 36,
            flags = kHAlignCenter + kVAlignCenter },
    },
    PanelButton{ name = "MainMenu", label = "menu_button", image = "images/backgrounds/main/hud/menu_button",
                 x = 8, y = 683, command = function() GoToScreen( -1 ) end },
  }
  AddMapButton( menu, 8, 637 )
  if listNote then
    table.insert( menu, 2, listNote )
  end
  return
    GameMenu( menu ),
    -- The tray reaches the panel's right edge, over its rail, so that the
    -- bar's slots, centred at (53 + 57 column, 536 + 57 row) where items fly
    -- in, lie inside the panel.
    InventoryWindow{ name = "InventoryWindow", x = 6, y = 469, w = 186, h = 160,
                     bgimage = "images/backgrounds/main/hud/inventory", BGw = 186, BGh = 160, bgx = 0, bgy = 0,
      Text{ name = "title", label = "hud_inventory", x = 41, y = 5, w = 126, h = 25,
            flags = kHAlignCenter + kVAlignCenter },
    },
    ItemListPage{ name = "ItemListPage", x = 0, y = 0, w = 192, h = 350 },
    particleWindow{ name = "particleWindow", x = 0, y = 0, w = 1024, h = 768, particles = particles }
end

-- The bar of a mini-game along the bottom: its picture at (0, 660), the
-- tray (38, 665)-(726, 763) where the bar's window draws the mini-game's
-- items, in the bed to the right its map button over its menu button (the
-- scene panel's pair: a puzzle the story leads into is left by the map as
-- a scene is), and the particle overlay on top; a mini-game script lists
-- them last. The bar's window
-- spans the screen, for it draws the item in the player's hand wherever the
-- pointer goes and leaves every other click to the mini-game below it. A
-- mini-game whose skip the bar holds asks for it (withSkip): the skip
-- button "SkipBtn" (which skips through the bar's "SkipMiniGame") and its
-- greyed twin "SkipBtnDisabled" at the top right, where the museum plan
-- puzzle has its own, the mini-game showing one of them; a mini-game whose
-- picture has its own room for them elsewhere gives it (skipAt: x, y and
-- scale). A mini-game that lays no items in the tray may lay its line of
-- what to do there instead (line: the label of the text "task", which the
-- mini-game's window words).
function MiniGameBars( withSkip, skipAt, line )
  local bar = { name = "MiniGameMenu", x = 0, y = 0, w = 1024, h = 768,
    PanelButton{ name = "MainMenu", label = "menu_button", image = "images/backgrounds/main/hud/menu_button",
                 x = 794, y = 717, command = function() GoToScreen( -1 ) end },
  }
  AddMapButton( bar, 794, 671 )
  if withSkip then
    local at = skipAt or { x = 760, y = 20 }
    table.insert( bar, PlateButton{ name = "SkipBtn", label = "minigame_skip", x = at.x, y = at.y, scale = at.scale,
                                    command = function() SkipMiniGame() end } )
    table.insert( bar, GreyedPlate{ name = "SkipBtnDisabled", label = "minigame_skip", x = at.x, y = at.y,
                                    scale = at.scale } )
  end
  if line then
    table.insert( bar, Text{ name = "task", label = line, x = 58, y = 672, w = 648, h = 84,
                             font = { "images/fonts/comic.mvec", 20, Color( 244, 228, 192 ) },
                             flags = kHAlignCenter + kVAlignCenter } )
  end
  return
    Bitmap{ name = "MiniGameBarPicture", image = "images/backgrounds/main/hud/minigame_bar", x = 0, y = 660 },
    MiniGameMenu( bar ),
    particleWindow{ name = "particleWindow", x = 0, y = 0, w = 1024, h = 768, particles = particles }
end

-- An element temple's door, of the four alike: a slab in the temple's front
-- with the recesses of its stones, which lie loose in the clearing before
-- it. A click takes a stone up and the next lays it down: in a recess it
-- fits it stays and shows, anywhere else it goes back. With every stone set
-- the seal breaks, the door slides up into the front and the words that
-- close lead down to the hall of the temple's altar (leadsTo). Leaves fall
-- between the front and the ferns before it. The door's element names its
-- window type, its screen's folder and its stones' folder; each stone gives
-- its name, its recess's and its loose place's left and top, and may give
-- its picture (when two stones are alike) and the stones whose recesses it
-- fits (its own alone when not given). The door's scene keys (its id and
-- name) go into the window as the door script writes them, where the build
-- and the content tools find them.
function TempleDoor( door )
  local name = door.element .. "_temple_door"
  local folder = "images/backgrounds/" .. name .. "/"
  -- name, picture, left, top, layer, value. Each recess of the door shows
  -- its stone once set (the same picture); the loose stones come last, so
  -- that the one in hand is drawn over the door.
  local sprites, recesses, fits = {}, {}, {}
  local function AddSprite( sprite, stone, at )
    local picture = "images/sprites/" .. name .. "/" .. ( stone.picture or stone[1] )
    for _, value in ipairs{ sprite, picture, at[1], at[2], 0, 0 } do
      table.insert( sprites, value )
    end
  end
  for _, stone in ipairs( door.stones ) do
    AddSprite( stone[1] .. "_place", stone, stone.recess )
    table.insert( recesses, stone[1] .. "_place" )
    -- each stone with the recess that takes it
    for _, fitting in ipairs( stone.fits or { stone[1] } ) do
      table.insert( fits, stone[1] )
      table.insert( fits, fitting .. "_place" )
    end
  end
  for _, stone in ipairs( door.stones ) do
    AddSprite( stone[1], stone, stone.loose )
  end
  local window = { name = name, x = 0, y = 0, w = 1024, h = 768,
    bgimage = folder .. "room", BGw = 1024, BGh = 768, BGx = 0, BGy = 0,
    -- the door shut, and with every stone set as it slides away
    ajto = folder .. "door_shut", ajto2 = folder .. "door_open", ajtoW = 280, ajtoH = 400, ajtox = 467, ajtoy = 200,
    fg = folder .. "fg", fgW = 1024, fgH = 768, fgx = 0, fgy = 0,
    fg2 = folder .. "fg2", fg2W = 1024, fg2H = 768, fg2x = 0, fg2y = 0,
    -- the build alone reads this: the scene as it first shows
    screenPicture = folder .. name,
    scenario_Music = "audio/music/temples.ogg",
    scenario_variables = {
      "comicswindow", "str",
      "'scripts/general_text_box.lua', body = '" .. door.scenario_Name .. "_done', leadsTo = " .. door.leadsTo,
    },
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/temple_door_jungle.ogg",
      "OnSelect", "audio/sfx/temple_stone_lift.ogg",
      "OnPlace1", "audio/sfx/temple_stone_back.ogg",
      "OnPlace2", "audio/sfx/temple_stone_set.ogg",
      "OpenEff", "audio/sfx/sfx_effect_start.ogg",
      "OpenDoor", "audio/sfx/temple_door_slide.ogg",
    },
    specialSprites = sprites,
    -- name, frame prefix, x, y, frames, layer, kind (0 plays once), first
    -- frame, period, blend: the seal breaking over the door
    specialanims = {
      "eff", "images/effects/temple_door/eff", 467, 200, 6, 0, 0, 0, 4, 0,
    },
    inserting_item = recesses,
    selecting_item = fits,
    PlateButton{ name = "SkipWaterTempleDoor", label = "temple_door_skip", x = 772, y = 704,
                 command = function() SkipWaterTempleDoorGame() end },
    GreyedPlate{ name = "SkipWaterTempleDoorDisabled", label = "temple_door_skip", x = 772, y = 704 },
  }
  for key, value in pairs( door ) do
    if type( key ) == "string" and string.find( key, "^scenario" ) then window[key] = value end
  end
  return _G[name .. "window"]( window )
end

return function()
  PushModal( "GameScreen" )
  while true do
    WaitForMessage()
  end
end
