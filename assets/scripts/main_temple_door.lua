-- The great temple's gate (screen 10025): the pyramid's golden door with
-- the sockets of the four element crystals, behind four layers of jungle
-- between which the leaves fall; its screen picture is the scene as it
-- starts. A crystal held from the inventory and clicked on its socket is
-- set there; with all four the door opens and its movie
-- ("main_temple_door_open") leads to the great altar.
MakeDialog{
  main_temple_doorwindow{ name = "main_temple_door", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/main_temple_door/temple", BGw = 1024, BGh = 768,
    scenarioID = 10025, scenario_Name = "sc10025", scenario_Music = "audio/music/temples.ogg",
    -- The crystals are taken in hand from the inventory.
    inventoryuse = "true",
    -- The door clicked with nothing in hand while crystals are missing: the
    -- game names those carried and those still in their temples.
    scenario_variables = {
      "door_waits_carried", "str", "'scripts/general_text_box.lua', body = 'sc10025_door_waits_carried'",
      "door_waits_temples", "str", "'scripts/general_text_box.lua', body = 'sc10025_door_waits_temples'",
      "door_waits_both", "str", "'scripts/general_text_box.lua', body = 'sc10025_door_waits_both'",
      -- a crystal clicked on the door or on another's socket: the game
      -- names it
      "wrong_socket", "str", "'scripts/general_text_box.lua', body = 'sc10025_wrong_socket'",
    },
    -- "bgeff" is the ambient loop the window starts; "OnPlace1" a crystal
    -- clicked beside its socket, "OnPlace2" one set in it.
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/village_storage_wind.ogg",
      "OnPlace1", "audio/sfx/sfx_no_use.ogg",
      "OnPlace2", "audio/sfx/ixtlacoya_putsitem.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/main_temple_door/vines", 0, 0,
      1, "images/backgrounds/main_temple_door/jungle_far", 0, 0,
      2, "images/backgrounds/main_temple_door/jungle_near", 0, 0,
      3, "images/backgrounds/main_temple_door/fronds", 0, 0,
    },
    -- left, top, right, bottom, name, action, target, picture, layer: the
    -- temple's front, the golden door and its four sockets
    useable_place = {
      476, 96, 740, 306, "door", "open", "", "", 0,
    },
    -- name, text, x, y, sprite, layer, state (99: shown only once set), in
    -- scene, action, big sprite, dialog text, inventory sprite: each
    -- crystal in its socket.
    ItemList = {
      "foldkristaly", "", 498, 137, "main_temple_door/foldkristaly", 0, 99, 0, "", "", "", "",
      "vizkristaly", "", 498, 229, "main_temple_door/vizkristaly", 0, 99, 0, "", "", "", "",
      "tuzkristaly", "", 682, 137, "main_temple_door/tuzkristaly", 0, 99, 0, "", "", "", "",
      "levegokristaly", "", 682, 229, "main_temple_door/levegokristaly", 0, 99, 0, "", "", "", "",
    },
    -- name, left, top, right, bottom: each socket with its rim as the temple
    -- draws it, which takes its crystal anywhere
    item_places = {
      "foldkristaly", 494, 132, 538, 208,
      "vizkristaly", 494, 224, 538, 300,
      "tuzkristaly", 678, 132, 722, 208,
      "levegokristaly", 678, 224, 722, 300,
    } },
  SceneBars()
}
