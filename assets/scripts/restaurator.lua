-- The restorer's easel (screen 20008): the painted map of the voyage under
-- seven stains, the scene's still pictures. The blade, taken in hand from
-- the inventory, scrapes off the stain its edge meets just above the
-- pointer; clean, the painting's words lead back to the archive. The skip
-- button shows a while after the first scrape. The old archive has no
-- travel map: the back plate is the way out, to the archive, whose words
-- lead to the easel again once its search is done (EBEaselLeft).
MakeDialog{
  restauratorwindow{ name = "restaurator", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/restaurator/restaurator", BGw = 1024, BGh = 768,
    scenarioID = 20008, scenario_Name = "sc20008", scenario_Music = "audio/music/museum.ogg",
    -- the blade is taken in hand from the inventory, and stays there
    inventoryuse = "true", hintallowed = "false",
    scenario_variables = {
      "dlg_elbibrest_no_blade_cought", "str", "'scripts/general_text_box.lua', body = 'sc20008_no_blade'",
      "dlg_elbibrest_restore_finished", "str", "'scripts/general_text_box.lua', body = 'sc20008_done', leadsTo = 10010",
    },
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/museumbibiliothec_room.ogg",
    },
    -- name, picture, x, y, layer, value: the stains over the painting,
    -- each scraped off whole
    specialSprites = {
      "grime", "images/backgrounds/restaurator/stains/grime", 352, 96, 0, 0,
      "soot", "images/backgrounds/restaurator/stains/soot", 540, 150, 0, 0,
      "tidemark", "images/backgrounds/restaurator/stains/tidemark", 736, 110, 0, 0,
      "mould", "images/backgrounds/restaurator/stains/mould", 380, 330, 0, 0,
      "wax", "images/backgrounds/restaurator/stains/wax", 600, 268, 0, 0,
      "varnish", "images/backgrounds/restaurator/stains/varnish", 740, 300, 0, 0,
      "smoke", "images/backgrounds/restaurator/stains/smoke", 560, 380, 0, 0,
    },
    PlateButton{ name = "BackToArchive", label = "restorer_back", x = 236, y = 700, command = function()
      SetState( "EBEaselLeft", "1" )
      GoToScreen( 10010 )
    end },
    PlateButton{ name = "SkipRest", label = "restorer_skip", x = 772, y = 700,
                 command = function() SkipRestaurator() end },
    GreyedPlate{ name = "SkipRestauratorDisabled", label = "restorer_skip", x = 772, y = 700 },
  },
  SceneBars()
}
