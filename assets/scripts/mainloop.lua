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
-- Items picked, flying to the inventory and arriving there; the hint round
-- its item, its line from the item list, and the hint button's glow.
particles = {
  "PickParticle", "fx/sparkle.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "audio/sfx/sfx_pick.ogg", "", 0,
  "RunningParticle", "fx/trail.lua", "true", 0, 0, 9, 0, 0, "", "false", 1,
    "", "audio/sfx/sfx_arrival.ogg", 0,
  "HintParticle", "fx/hint.lua", "false", 0, 0, 0, 30, 30, "", "false", 0,
    "audio/sfx/sfx_hint.ogg", "", 1,
  "HintLineParticle", "fx/trail.lua", "true", 0, 0, 12, 0, 0, "", "false", 1,
    "", "", 0,
  "HintParticle2", "fx/sparkle.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "", "", 0,
  "HintFeltUp", "fx/sparkle.lua", "false", 0, 0, 0, 0, 0, "", "false", 0,
    "", "", 0,
}

-- Called by the game whenever the players change: names the player
-- buttons of the menu's player page and shows one for each player.
function UpdatePlayerChoices( current, count, names )
  for i = 0, 9 do
    local button = "button" .. i
    local name = names[i + 1]
    if name then
      SetLabel( button, name )
      SetButtonToggleState( button, i == current )
    end
    EnableWindow( button, name ~= nil )
  end
end

-- Leaves the screen for the one with that id, as the maps do. The game
-- answers an empty script while a preload runs: the screen stays.
function GoToScreen( id )
  local script = SetActualScreen( id )
  if script ~= "" then SwapToModal( script ) end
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

-- The bars of a hidden-object scene, drawn over its window, with the
-- particle overlay on top of all; a scene script lists them last.
function SceneBars()
  return
    GameMenu{ name = "GameMenu", x = 0, y = 0, w = 192, h = 768,
      PlateButton{ name = "MainMenu", label = "menu_button", x = 6, y = 690, scale = 0.75,
                   command = function() GoToScreen( -1 ) end },
    },
    InventoryWindow{ name = "InventoryWindow", x = 6, y = 469, w = 180, h = 180 },
    ItemListPage{ name = "ItemListPage", x = 0, y = 0, w = 192, h = 360 },
    particleWindow{ name = "particleWindow", x = 0, y = 0, w = 1024, h = 768, particles = particles }
end

-- The bar of a mini-game along the bottom, its tray at (38, 665) to
-- (726, 763) and its menu button in the corner to the right, with the
-- particle overlay on top; a mini-game script lists them last.
function MiniGameBars()
  return
    MiniGameMenu{ name = "MiniGameMenu", x = 0, y = 660, w = 1024, h = 108,
      PlateButton{ name = "MainMenu", label = "menu_button", x = 764, y = 26,
                   command = function() GoToScreen( -1 ) end },
    },
    particleWindow{ name = "particleWindow", x = 0, y = 0, w = 1024, h = 768, particles = particles }
end

return function()
  PushModal( "GameScreen" )
  while true do
    WaitForMessage()
  end
end
