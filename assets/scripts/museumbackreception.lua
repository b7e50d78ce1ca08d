-- The museum's back reception (screen 10003): a hidden-object scene in three
-- layers (the bare room, its clutter, the front) with the reception's items
-- between them; its screen picture is the scene as it starts. On the first
-- visit the museum's torn plan on the counter leads to the map puzzle
-- (20003); with the list done, the double door leads on to the Ixtlacoya
-- show room (10005).
MakeDialog{
  museumbackreceptionwindow{ name = "museumbackreception", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/museumbackreception/room", BGw = 1024, BGh = 768,
    scenarioID = 10003, scenario_Name = "sc10003", scenario_Music = "audio/music/museum.ogg",
    -- The opening dialog bears the name of the key that opens the
    -- reception; it shows while "MuseumBackReceptionWordsDue" says so.
    scenario_variables = {
      -- said on arrival once the back hall's door took the professor's keys
      "keys_left_in_lock", "str", "'scripts/general_text_box.lua', body = 'sc10002_keys_left_in_lock'",
      "MuseumBackReceptionOpened", "str",
        "'scripts/general_text_box.lua', body = 'sc10003_opened', leadsTo = 20003",
      -- the same in a game where a back room was entered first
      "MuseumBackReceptionOpenedRoomsKnown", "str",
        "'scripts/general_text_box.lua', body = 'sc10003_opened_rooms_known', leadsTo = 20003",
      "comicswindow_end_scene", "str", "'scripts/general_text_box.lua', body = 'sc10003_end'",
      -- the same with one piece in its case already, the other carried
      "comicswindow_end_scene_last_piece", "str", "'scripts/general_text_box.lua', body = 'sc10003_end_last_piece'",
      -- the same once the show's pieces are in their cases, and once the
      -- show room has nothing more to show
      "comicswindow_end_scene_pieces_placed", "str", "'scripts/general_text_box.lua', body = 'sc10003_end_pieces_placed'",
      "comicswindow_end_scene_show_room_done", "str",
        "'scripts/general_text_box.lua', body = 'sc10003_end_show_room_done'",
      -- the double door clicked while it is still locked
      "door_locked", "str", "'scripts/general_text_box.lua', body = 'sc10003_door_locked'",
    },
    -- "park", the empty building's hush, is the reception's only loop
    scenario_BgEffect_List = {
      "park", "audio/ambient/museumbackreception_room.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/museumbackreception/clutter", 0, 0,
      1, "images/backgrounds/museumbackreception/front", 0, 0,
    },
    -- left, top, right, bottom, name, action, target, image, layer: the
    -- double door, which leads on once the list is done
    useable_place = {
      490, 80, 630, 552, "door", "open", "scripts/ixtlacoya.lua", "", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools), in scene, action, big sprite, dialog text, inventory sprite.
    -- The list names the items from the table's end, so the ten listed
    -- first come last and the pools that refill it before them. The show's
    -- photograph and its two pieces go to the inventory, for the show room.
    ItemList = {
      "diary", "", 366, 4, "museumbackreception/diary", 0, 2, 1, "", "", "", "",
      "wallclock", "", 694, 236, "museumbackreception/wallclock", 0, 2, 1, "", "", "", "",
      "suitcase", "", 264, 651, "museumbackreception/suitcase", 0, 1, 1, "", "", "", "",
      "oldbook", "", 404, 688, "museumbackreception/oldbook", 0, 1, 1, "", "", "", "",
      "letter", "", 944, 377, "museumbackreception/letter", 0, 1, 1, "", "", "", "",
      "tophat", "", 884, 628, "museumbackreception/tophat", 0, 3, 1, "", "", "", "",
      "lantern", "", 700, 630, "museumbackreception/lantern", 0, 3, 1, "", "", "", "",
      "oillamp", "", 770, 585, "museumbackreception/oillamp", 0, 3, 1, "", "", "", "",
      "teapot", "", 890, 151, "museumbackreception/teapot", 0, 3, 1, "", "", "", "",
      "teacup", "", 684, 381, "museumbackreception/teacup", 0, 3, 1, "", "", "", "",
      "binoculars", "", 384, 453, "museumbackreception/binoculars", 0, 3, 1, "", "", "", "",
      "fedora", "", 210, 467, "museumbackreception/fedora", 0, 3, 1, "", "", "", "",
      "feather_fan", "", 612, 572, "museumbackreception/feather_fan", 0, 3, 1, "moveInventory", "", "",
        "museumbackreception/feather_fan",
      "gold_mask", "", 746, 135, "museumbackreception/gold_mask", 0, 3, 1, "moveInventory", "", "",
        "museumbackreception/gold_mask",
      "ixtlacoya:photo", "", 834, 371, "museumbackreception/photo", 0, 3, 1, "moveInventory", "", "",
        "museumbackreception/photo",
    } },
  SceneBars()
}
