-- The merchant's house by the river (screen 10012): a hidden-object scene
-- in three layers (the bare room, its clutter, the front) with the house's
-- items between them; its screen picture is the scene as it starts. The
-- list done, the merchant asks about the boat's chairs and sends the
-- player to his card table (scripts/cardpuzzle.lua) until the game is won;
-- then he hands the chairs over (their big picture centred at (622, 384))
-- and the way leads on where his last words say: to the professor's
-- lodging while it is still to be searched, else to the launch at the
-- landing stage, or by the map to the storehouse while it still holds a
-- part of her (the words' names end as the storehouse's errand does).
MakeDialog{
  merchant_housewindow{ name = "merchant_house", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/merchant_house/room", BGw = 1024, BGh = 768,
    scenarioID = 10012, scenario_Name = "sc10012", scenario_Music = "audio/music/village.ogg",
    scenario_variables = {
      "village_MH_start_dlg", "str", "'scripts/general_text_box.lua', body = 'village_MH_start_dlg'",
      "village_MH_boat_chair_question_dlg", "str",
        "'scripts/general_text_box.lua', body = 'village_MH_boat_chair_question_dlg'",
      "village_MH_final_dlg", "str", "'scripts/general_text_box.lua', body = 'village_MH_final_dlg'",
      "village_MH_final_dlg2", "str", "'scripts/general_text_box.lua', body = 'village_MH_final_dlg2'",
      "village_MH_final_dlg2_lodging_done", "str",
        "'scripts/general_text_box.lua', body = 'village_MH_final_dlg2_lodging_done'",
      "village_MH_final_dlg2_lodging_done_storehouse", "str",
        "'scripts/general_text_box.lua', body = 'village_MH_final_dlg2_lodging_done_storehouse'",
      "village_MH_final_dlg2_lodging_done_engine", "str",
        "'scripts/general_text_box.lua', body = 'village_MH_final_dlg2_lodging_done_engine'",
    },
    -- "bgeff" and "bgeff1" are the ambient loops the window starts: the
    -- river at the landing below and the gulls over it.
    scenario_BgEffect_List = {
      "useplace", "audio/sfx/sfx_useplace.ogg",
      "bgeff", "audio/ambient/village_harbour.ogg",
      "bgeff1", "audio/ambient/village_gulls.ogg",
    },
    BGlayers = {
      0, "images/backgrounds/merchant_house/clutter", 0, 0,
      1, "images/backgrounds/merchant_house/front", 0, 0,
    },
    -- name, text, x, y, sprite, layer, state (3 listed, 1 and 2 the reserve
    -- pools, 99 the chairs, kept out of the scene until handed over), in
    -- scene, action, big sprite, dialog text, inventory sprite. The list
    -- names the items from the table's end, so the ten listed first come
    -- last and the pools that refill it before them.
    ItemList = {
      "ship_chairs", "", 590, 357, "merchant_house/ship_chairs", 0, 99, 0, "", "", "", "merchant_house/ship_chairs",
      "cocoa_pod", "", 461, 593, "merchant_house/cocoa_pod", 0, 2, 1, "", "", "", "",
      "padlock", "", 867, 253, "merchant_house/padlock", 0, 2, 1, "", "", "", "",
      "mortar", "", 294, 452, "merchant_house/mortar", 0, 1, 1, "", "", "", "",
      "straw_hat", "", 902, 104, "merchant_house/straw_hat", 0, 1, 1, "", "", "", "",
      "spice_jar", "", 328, 126, "merchant_house/spice_jar", 0, 3, 1, "", "", "", "",
      "coffee_grinder", "", 259, 226, "merchant_house/coffee_grinder", 0, 3, 1, "", "", "", "",
      "rum_bottle", "", 361, 331, "merchant_house/rum_bottle", 0, 3, 1, "", "", "", "",
      "abacus", "", 465, 410, "merchant_house/abacus", 0, 3, 1, "", "", "", "",
      "ledger", "", 640, 400, "merchant_house/ledger", 0, 3, 1, "", "", "", "",
      "coin_purse", "", 815, 418, "merchant_house/coin_purse", 0, 3, 1, "", "", "", "",
      "painted_bowl", "", 929, 431, "merchant_house/painted_bowl", 0, 3, 1, "", "", "", "",
      "brass_oil_lamp", "", 592, 181, "merchant_house/brass_oil_lamp", 0, 3, 1, "", "", "", "",
      "copper_pan", "", 740, 100, "merchant_house/copper_pan", 0, 3, 1, "", "", "", "",
      "machete", "", 630, 645, "merchant_house/machete", 0, 3, 1, "", "", "", "",
    } },
  SceneBars()
}
