-- The Ixtlacoya mini-game (screen 20009), played from the calendar stone
-- of the Ixtlacoya room. Two photographs of the room lie on the curator's
-- table: on the left the old one from the show's opening day, torn, its
-- four scraps loose on the table; on the right today's colour one. First
-- each scrap is carried back into its gap; then a click on the colour
-- photograph rings the place of each of the five things the old one
-- shows and today's lacks. Found, a thing fades in on the colour
-- photograph and its ring stays; with all five, the words of the hidden
-- room and of the staff found behind the photograph, which goes into the
-- bag before the game leads on to the museum's library.

MakeDialog{
  IxtlacoyaMiniGameWindow{ name = "ixtlacoya_minigame", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/ixtlacoya_minigame/ixtlacoya_minigame", BGw = 1024, BGh = 768,
    scenarioID = 20009, scenario_Name = "sc20009", scenario_Music = "audio/music/museum.ogg",
    scenario_variables = {
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'ixtlmini_compare'",
      "compareOk", "str", "'scripts/general_text_box.lua', body = 'ixtlmini_compare_ok'",
      "museum_hidden_room_info", "str", "'scripts/general_text_box.lua', body = 'ixtlmini_hidden_room'",
      "museum_hidden_room_info_opened", "str", "'scripts/general_text_box.lua', body = 'ixtlmini_hidden_room_opened'",
      "IxtlacoyaSecondDialogIxtlacoyaStick", "str", "'scripts/general_text_box.lua', body = 'ixtlmini_staff'",
      "IxtlacoyaStickDoorOpen", "str", "'scripts/general_text_box.lua', body = 'ixtlmini_staff_door_open'",
    },
    scenario_BgEffect_List = {
      "OnSelect", "audio/sfx/ixtlmini_lift.ogg",
      "OnPlace1", "audio/sfx/ixtlmini_back.ogg",
      "OnPlace2", "audio/sfx/ixtlmini_place.ogg",
      "Select", "audio/sfx/ixtlmini_mark.ogg",
    },
    -- name, picture, left, top, layer, value. The old print lies at
    -- (12, 100), the colour one at (522, 100); each thing stands on both
    -- at the same place, 510 px apart. A click on the colour photograph
    -- answers for the first item whose box holds it, so the colour
    -- things' boxes overlap nothing. The scraps come last, so that the
    -- one in hand is drawn over everything.
    specialSprites = {
      "szekBbw", "images/sprites/ixtlacoya_minigame/chair_old", 37, 320, 0, 0,
      "kosarBbw", "images/sprites/ixtlacoya_minigame/basket_old", 73, 462, 0, 0,
      "dobozoraBbw", "images/sprites/ixtlacoya_minigame/box_clock_old", 277, 239, 0, 0,
      "karperec1Bbw", "images/sprites/ixtlacoya_minigame/bracelet_old", 350, 251, 0, 0,
      "dezsaBbw", "images/sprites/ixtlacoya_minigame/washtub_old", 313, 409, 0, 0,
      "szekColor", "images/sprites/ixtlacoya_minigame/chair", 547, 320, 0, 0,
      "kosarColor", "images/sprites/ixtlacoya_minigame/basket", 583, 462, 0, 0,
      "dobozoraColor", "images/sprites/ixtlacoya_minigame/box_clock", 787, 239, 0, 0,
      "karperec1Color", "images/sprites/ixtlacoya_minigame/bracelet", 860, 251, 0, 0,
      "dezsaColor", "images/sprites/ixtlacoya_minigame/washtub", 823, 409, 0, 0,
      -- each gap in the old print is its scrap laid in place
      "scrap1place", "images/sprites/ixtlacoya_minigame/scrap1", 9, 97, 0, 0,
      "scrap2place", "images/sprites/ixtlacoya_minigame/scrap2", 368, 97, 0, 0,
      "scrap3place", "images/sprites/ixtlacoya_minigame/scrap3", 422, 345, 0, 0,
      "scrap4place", "images/sprites/ixtlacoya_minigame/scrap4", 156, 458, 0, 0,
      "scrap1", "images/sprites/ixtlacoya_minigame/scrap1", 170, 2, 0, 0,
      "scrap2", "images/sprites/ixtlacoya_minigame/scrap2", 520, 0, 0, 0,
      "scrap3", "images/sprites/ixtlacoya_minigame/scrap3", 40, 545, 0, 0,
      "scrap4", "images/sprites/ixtlacoya_minigame/scrap4", 330, 558, 0, 0,
    },
    -- name, animation, left, top, layer: the ring a compare click draws,
    -- and the ring that stays on each colour thing once it is found
    specialSpritesAnim = {
      "circle1", "anims/ixtlmini_circle", 0, 0, 0,
      "szekColor", "anims/ixtlmini_mark", 547, 320, 0,
      "kosarColor", "anims/ixtlmini_mark", 583, 462, 0,
      "dobozoraColor", "anims/ixtlmini_mark", 787, 239, 0,
      "karperec1Color", "anims/ixtlmini_mark", 860, 251, 0,
      "dezsaColor", "anims/ixtlmini_mark", 823, 409, 0,
    },
    inserting_item = { "scrap1place", "scrap2place", "scrap3place", "scrap4place" },
    -- each scrap with its gap
    selecting_item = {
      "scrap1", "scrap1place", "scrap2", "scrap2place", "scrap3", "scrap3place", "scrap4", "scrap4place",
    },
    -- each pair: the thing on the old photograph, then on the colour one
    compare_items = {
      "kosarBbw", "kosarColor", "dobozoraBbw", "dobozoraColor", "szekBbw", "szekColor",
      "dezsaBbw", "dezsaColor", "karperec1Bbw", "karperec1Color",
    },
    hidding_item = { "kosarColor", "dobozoraColor", "szekColor", "dezsaColor", "karperec1Color" },
    -- the staff found behind the photograph, never in the scene: the
    -- game puts it in the bag
    ItemList = {
      "ixtlacoyabot", "", 547, 234, "ixtlacoya_minigame/ixtlacoyabot", 0, 99, 0, "", "", "",
        "ixtlacoya_minigame/ixtlacoyabot",
    },
    -- what is left to do, on the table's brass plate; the game writes the
    -- differences left there once the old photograph is whole
    Text{ name = "itemleft", label = "ixtlmini_placing", x = 560, y = 588, w = 440, h = 44,
          font = { "images/fonts/insula.mvec", 20, Color( 58, 36, 16 ) }, flags = kHAlignCenter + kVAlignCenter },
    Bitmap{ name = "SkipIxtlacoyaMiniDisabled", image = "images/backgrounds/ixtlacoya_minigame/skip_off", x = 760, y = 20 },
    PlateButton{ name = "SkipIxtlacoyaMini", label = "ixtlmini_skip", x = 760, y = 20,
                 command = function() SkipIxtlacoyaMiniGame() end },
  },
  MiniGameBars()
}
