-- The dark room (screen 10009), behind the library's hidden door: the
-- professor's photographic room with its shutter down. In the dark the
-- lamp from Mr Ferrand's statue, taken in hand, lights a cone where the
-- pointer goes, and only what it lights can be found; the shutter's crank
-- is among the things to find. With all found the shutter rolls up, and
-- the marble plinth and the walnut stand take back the statue's bronze
-- arm and the Ixtlacoya staff. Then the cupboard under the trays stands open
-- and the trays lead to the professor's print (20005); pieced together, it
-- is pinned on the cork board and the museum's part of the journey ends.
MakeDialog{
  darkroomwindow{ name = "darkroom", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10009, scenario_Name = "sc10009", scenario_Music = "audio/music/museum.ogg",
    -- the lamp and the two objects are taken in hand from the bag
    inventoryuse = "true",
    -- The room with its shutter down, as the lamp shows it, and the cone
    -- the lamp lights in the dark (its alpha is the darkness it leaves).
    bg_dark = "images/backgrounds/darkroom/dark", BGw = 1024, BGh = 768,
    bg_light_cone = "images/backgrounds/darkroom/cone",
    -- the screen's picture is the room as it first shows, dark, which the
    -- table cannot lay together, so it has a source of its own; the game
    -- does not read this
    screenPicture = "images/backgrounds/darkroom/darkroom",
    -- the room by day once both objects are back (a cupboard under the
    -- trays open on the old plate), and once the print is pinned up
    bg_after_light = "images/backgrounds/darkroom/after_light",
    bg_after_puzzle = "images/backgrounds/darkroom/after_puzzle",
    -- picture, x, y, layer, kind: the room by day comes first
    sprites = {
      "images/backgrounds/darkroom/room", 0, 0, 0, 0,
    },
    scenario_variables = {
      "noFlashlight", "str", "'scripts/general_text_box.lua', body = 'sc10009_no_lamp'",
      -- the library's door may open before Mr Ferrand's case gives up the
      -- lamp: these say where it lies, behind the pane or with the pane out
      "noLampYet", "str", "'scripts/general_text_box.lua', body = 'sc10009_lamp_elsewhere'",
      "noLampInOpenCase", "str", "'scripts/general_text_box.lua', body = 'sc10009_lamp_in_open_case'",
      "comicswindowtekerotxt", "str", "'scripts/general_text_box.lua', body = 'sc10009_crank'",
      -- the first words lit, by what of the two objects is still to bring
      "need_obj_back_dlg", "str", "'scripts/general_text_box.lua', body = 'sc10009_bring_back'",
      "need_arm_back_dlg", "str", "'scripts/general_text_box.lua', body = 'sc10009_bring_back_arm'",
      "need_staff_back_dlg", "str", "'scripts/general_text_box.lua', body = 'sc10009_bring_back_staff'",
      "set_objs_back_dlg", "str", "'scripts/general_text_box.lua', body = 'sc10009_set_back'",
      "no_item_found_comics", "str", "'scripts/general_text_box.lua', body = 'sc10009_nothing_yet'",
      -- where one object lies while the other is carried or back
      "no_arm_found_comics", "str", "'scripts/general_text_box.lua', body = 'sc10009_arm_elsewhere'",
      "no_staff_found_comics", "str", "'scripts/general_text_box.lua', body = 'sc10009_staff_elsewhere'",
      "no_inv_item_selected", "str", "'scripts/general_text_box.lua', body = 'sc10009_take_in_hand'",
      "no_correct_item_to_use", "str", "'scripts/general_text_box.lua', body = 'sc10009_wrong_item'",
      -- an object let go where nothing takes it
      "thing_elsewhere", "str", "'scripts/general_text_box.lua', body = 'sc10009_not_its_place'",
      -- both objects back, the plan that marked their places goes
      "plan_put_away", "str", "'scripts/general_text_box.lua', body = 'sc10009_plan_put_away'",
      -- the trays clicked before the arm and the staff are back
      "trays_wait", "str", "'scripts/general_text_box.lua', body = 'sc10009_trays_wait'",
      "comicsEndOfLevel", "str", "'scripts/general_text_box.lua', body = 'sc10009_end_of_level'",
      -- the end with rooms of the museum not done, which the game names:
      -- the town's map leads back to them, and on to the airfield
      "comicsEndRoomsLeft", "str", "'scripts/general_text_box.lua', body = 'sc10009_end_rooms_left', leadsTo = 30001",
      -- the same with the professor's study undone too, or alone
      "comicsEndRoomsLeftHouseLeft", "str",
        "'scripts/general_text_box.lua', body = 'sc10009_end_rooms_left_house_left', leadsTo = 30001",
      "comicsEndHouseLeft", "str", "'scripts/general_text_box.lua', body = 'sc10009_end_house_left', leadsTo = 30001",
    },
    -- "park", the shuttered room's hush, loops; "openredony" is the shutter
    -- rolling up
    scenario_BgEffect_List = {
      "park", "audio/ambient/darkroom_room.ogg",
      "openredony", "audio/sfx/darkroom_shutter.ogg",
    },
    -- left, top, right, bottom, name, action, target, image, layer: the
    -- trays and the open cupboard under them, the way to the print once both
    -- objects are back, and their glow under the pointer
    useable_place = {
      396, 400, 644, 580, "trays", "open", "scripts/darkroompuzzle.lua", "", 0,
      396, 400, 644, 580, "trays_glow", "play", "", "anims/darkroom_trays", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed; 99 the room's
    -- front; 10 the plinth and the stand, which take back the carried
    -- object of their name; the last field their light under the pointer),
    -- in scene, action, big sprite, dialog text, inventory sprite. In the
    -- dark the room draws only its items over the shuttered room, so what
    -- stands in front of the things to find is an item drawn after them.
    ItemList = {
      "tekero", "", 556, 676, "darkroom/tekero", 0, 3, 1, "", "", "", "",
      "plate_camera", "", 822, 342, "darkroom/plate_camera", 0, 3, 1, "", "", "", "",
      "film_spool", "", 392, 372, "darkroom/film_spool", 0, 3, 1, "", "", "", "",
      "measuring_jug", "", 492, 364, "darkroom/measuring_jug", 0, 3, 1, "", "", "", "",
      "ruby_lamp", "", 226, 646, "darkroom/ruby_lamp", 0, 3, 1, "", "", "", "",
      "developer_bottle", "", 668, 652, "darkroom/developer_bottle", 0, 3, 1, "", "", "", "",
      "funnel", "", 676, 382, "darkroom/funnel", 0, 3, 1, "", "", "", "",
      "pocket_watch", "", 548, 268, "darkroom/pocket_watch", 0, 3, 1, "", "", "", "",
      "cabinet_card", "", 882, 644, "darkroom/cabinet_card", 0, 3, 1, "", "", "", "",
      "hourglass", "", 744, 216, "darkroom/hourglass", 0, 3, 1, "", "", "", "",
      "darkroom_front", "", 0, 0, "darkroom/front", 0, 99, 1, "", "", "", "",
      "ferrand_arm", "", 402, 466, "darkroom/ferrand_arm", 0, 10, 0, "", "", "", "darkroom/ferrand_arm",
      "ixtlacoyabot", "", 902, 160, "darkroom/ixtlacoyabot", 0, 10, 0, "", "", "", "darkroom/ixtlacoyabot",
    },
    -- name, left, top, right, bottom: the marble plinth and the walnut stand
    -- as the room draws them, whose clicks are their boxes' too
    item_places = {
      "ferrand_arm", 376, 593, 508, 740,
      "ixtlacoyabot", 940, 108, 1000, 428,
    } },
  SceneBars()
}
