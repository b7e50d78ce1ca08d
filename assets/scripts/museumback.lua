-- The museum's back hall (screen 10002): a locked double door to the
-- reception, which the professor's keys open. The hall is a picture in two
-- layers (the room with its doorway, the floor's clutter in front) with
-- the door's leaves as an animation between them; it has nothing to find.
--
-- Once the player has been through, the door stands unlocked: it answers a
-- click with words that lead straight through, which tell a player who
-- still carries the keys that they are not needed here (the door opened
-- for one who came with nothing in hand, before the keys were found).
local beenThrough = GetGameState( "MuseumBackReceptionOpened" ) == "1"
-- A click on the door says what it waits for: the keys from the inventory,
-- or, while they are not there, the study where they lie.
local keysCarriedWords = "'scripts/general_text_box.lua', body = 'sc10002_door_locked'"
local keysNotCarriedWords = "'scripts/general_text_box.lua', body = 'sc10002_door_locked_keys_in_study'"
local listNote = "sc10002_list_locked"
if beenThrough then
  listNote = "sc10002_list_open"
  keysCarriedWords = "'scripts/general_text_box.lua', body = 'sc10002_door_unlocked_keys_carried', leadsTo = 10003"
  keysNotCarriedWords = "'scripts/general_text_box.lua', body = 'sc10002_door_unlocked', leadsTo = 10003"
end

MakeDialog{
  museumbackwindow{ name = "museumback", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/museumback/room", BGw = 1024, BGh = 768,
    scenarioID = 10002, scenario_Name = "sc10002", scenario_Music = "audio/music/museum.ogg",
    -- The keys are taken in hand from the bar.
    inventoryuse = "true",
    scenario_variables = {
      "inventory_item_name", "str", "keyring",
      "no_item_found_comics", "str", keysCarriedWords,
      "no_keys_comics", "str", keysNotCarriedWords,
      -- the keys let go beside the locked door
      "thing_elsewhere", "str", "'scripts/general_text_box.lua', body = 'sc10002_keys_on_the_door'",
    },
    scenario_BgEffect_List = {
      "park", "audio/ambient/museumback_hall.ogg",
      "bgeffect1", "audio/sfx/museumback_far_steps.ogg",
      "useitem", "audio/sfx/museumback_key.ogg",
    },
    -- The door swings open between the lamplight on the floor and the
    -- floor's clutter.
    BGlayers = {
      0, "images/backgrounds/museumback/threshold", 444, 580,
      1, "images/backgrounds/museumback/front", 0, 0,
    },
    -- name, frame prefix, x, y, frames, layer, kind (0 plays once), first
    -- frame, period, blend
    specialanims = {
      "ajto", "images/backgrounds/museumback/door/ajto", 494, 50, 8, 0, 0, 0, 5, 0,
    },
    -- left, top, right, bottom, name, action, target, image, layer
    useable_place = {
      504, 64, 660, 585, "door", "open", "", "", 0,
    } },
  -- With nothing to find, the list's board names the hall and says what to
  -- do instead of showing ten empty recesses.
  SceneBars( Window{ name = "ListNote", x = 40, y = 6, w = 142, h = 342,
    Bitmap{ name = "sheet", image = "images/backgrounds/main/hud/list_note", x = 0, y = 0 },
    Text{ name = "ListNoteTitle", label = "map01_back_hall_title", x = 10, y = 20, w = 122, h = 58,
          font = { "images/fonts/insula.mvec", 20, Color( 74, 40, 16 ) }, flags = kHAlignCenter + kVAlignCenter },
    Text{ name = "ListNoteText", label = listNote, x = 14, y = 100, w = 114, h = 220,
          font = { "fonts/default.mvec", 15, Color( 58, 36, 16 ) }, flags = kHAlignCenter },
  } )
}
-- A door that opened by itself as the hall was made (the player came with
-- nothing in hand) opened the reception with it: the board says so.
if not beenThrough and GetGameState( "MuseumBackReceptionOpened" ) == "1" then
  SetLabel( "ListNoteText", GetString( "sc10002_list_unlocked" ) )
end
