-- Mr Ferrand's statue showcase (screen 10004): a hidden-object scene in
-- three layers (the bare gallery with the statue's glass case, its
-- clutter, the front) with the room's items between them; its screen
-- picture is the scene as it starts. Its first search done, it sends the
-- player on to the Ixtlacoya room. Once the library's diary has made the
-- statue's arm reachable, the suction cup and the glass cutter put away
-- here come to be found; with both, the case glows under its lamp and a
-- click on it leads to the arm behind the glass (20004).
MakeDialog{
  ferrandshowwindow{ name = "ferrandshow", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/ferrandshow/room", BGw = 1024, BGh = 768,
    scenarioID = 10004, scenario_Name = "sc10004", scenario_Music = "audio/music/museum.ogg",
    -- the opening dialog bears the name of the key that marks it shown
    scenario_variables = {
      "FerrandOpened", "str", "'scripts/general_text_box.lua', body = 'sc10004_opened'",
      "FerrandAllItemCollected_noQuest", "str",
        "'scripts/general_text_box.lua', body = 'sc10004_nothing_more', leadsTo = 10005",
      -- the same while the Ixtlacoya room's calendar stone is still to play
      "FerrandAllItemCollected_noQuestStone", "str",
        "'scripts/general_text_box.lua', body = 'sc10004_nothing_more_stone', leadsTo = 10005",
      -- the same once the Ixtlacoya room has nothing more to show
      "FerrandAllItemCollected_noQuestIxtlacoyaDone", "str",
        "'scripts/general_text_box.lua', body = 'sc10004_nothing_more_elsewhere'",
      "FerrandArmUnlocked", "str", "'scripts/general_text_box.lua', body = 'sc10004_arm_unlocked'",
      -- a click on the case without both tools: the game names those to find
      "FerrandCaseWantsTools", "str", "'scripts/general_text_box.lua', body = 'sc10004_case_wants_tools'",
      "FerrandCaseReady", "str", "'scripts/general_text_box.lua', body = 'sc10004_case_ready'",
      -- a click on the case before any word of the arm
      "FerrandCaseShut", "str", "'scripts/general_text_box.lua', body = 'sc10004_case_shut'",
      "FerrandArmFreed", "str", "'scripts/general_text_box.lua', body = 'sc10004_arm_freed'",
    },
    -- "park", the gallery's hush, is the showcase's only loop
    scenario_BgEffect_List = {
      "park", "audio/ambient/ferrandshow_gallery.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/ferrandshow/clutter", 0, 0,
      1, "images/backgrounds/ferrandshow/front", 0, 0,
    },
    -- picture, left, top, layer, kind: the lamp's beam over the case
    -- (drawn adding its light), then three glints, one on its brass lid and
    -- two on its pane; then the pane between the case's brass posts
    sprites = {
      "images/backgrounds/ferrandshow/spotlight", 570, 92, 1, 0,
      "images/backgrounds/ferrandshow/glint", 616, 84, 1, 0,
      "images/backgrounds/ferrandshow/glint", 770, 290, 1, 0,
      "images/backgrounds/ferrandshow/glint", 640, 470, 1, 0,
      "images/backgrounds/ferrandshow/pane", 632, 124, 0, 0,
    },
    -- picture, key, value: the pane is drawn, and the glints on it, only
    -- while the close-up has not cut it out
    shownWhile = {
      "images/backgrounds/ferrandshow/pane", "FerrandArmGlassOpened", "0",
    },
    -- left, top, right, bottom, name, action, target, image, layer: the
    -- statue's glass case, its golden halo lit once the arm can be
    -- reached, and the way to the arm over it
    useable_place = {
      602, 82, 838, 618, "statue", "glow", "", "images/backgrounds/ferrandshow/case_glow", 1,
      620, 100, 820, 600, "showcase", "open", "scripts/ferrandarm.lua", "", 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools, 99 put away: the arm's tools, brought back once the arm can be
    -- reached), in scene, action, big sprite, dialog text, inventory
    -- sprite. The list names the items from the table's end, so the tools
    -- come first, then the twelve listed, then the pools that refill it.
    ItemList = {
      "sponge_bucket", "", 838, 612, "ferrandshow/sponge_bucket", 0, 2, 1, "", "", "", "",
      "stone_jug", "", 466, 570, "ferrandshow/stone_jug", 0, 1, 1, "", "", "", "",
      "marble_bust", "", 261, 229, "ferrandshow/marble_bust", 0, 3, 1, "", "", "", "",
      "porcelain_urn", "", 836, 228, "ferrandshow/porcelain_urn", 0, 3, 1, "", "", "", "",
      "dancer", "", 906, 192, "ferrandshow/dancer", 0, 3, 1, "", "", "", "",
      "bronze_horse", "", 828, 446, "ferrandshow/bronze_horse", 0, 3, 1, "", "", "", "",
      "palette", "", 922, 458, "ferrandshow/palette", 0, 3, 1, "", "", "", "",
      "plaster_hand", "", 234, 508, "ferrandshow/plaster_hand", 0, 3, 1, "", "", "", "",
      "carved_tablet", "", 309, 528, "ferrandshow/carved_tablet", 0, 3, 1, "", "", "", "",
      "greek_vase", "", 321, 664, "ferrandshow/greek_vase", 0, 3, 1, "", "", "", "",
      "gilt_frame", "", 500, 543, "ferrandshow/gilt_frame", 0, 3, 1, "", "", "", "",
      "mallet", "", 900, 626, "ferrandshow/mallet", 0, 3, 1, "", "", "", "",
      "plaster_torso", "", 632, 664, "ferrandshow/plaster_torso", 0, 3, 1, "", "", "", "",
      "sun_mask", "", 236, 350, "ferrandshow/sun_mask", 0, 3, 1, "", "", "", "",
      "uvegvago", "", 418, 696, "ferrandshow/uvegvago", 0, 99, 0, "moveInventory", "", "", "ferrandshow/uvegvago",
      "tapadokorong", "", 525, 618, "ferrandshow/tapadokorong", 0, 99, 0, "moveInventory", "", "",
        "ferrandshow/tapadokorong",
    } },
  SceneBars()
}
