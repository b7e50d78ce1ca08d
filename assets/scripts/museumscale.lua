-- The museum's great balance (screen 20006): the seven things brought from
-- the library laid on its two pans until the beam hangs level. The stand
-- does not move; the beam turns about its fulcrum at (620, 210), and each
-- pan hangs from its end, 195 px either side, with its chains and its front
-- rail. An object's place below is where it stands on the left pan; on the
-- right pan it stands 420 px to the right and 5 px lower (the pans meet at
-- x 651). Level with all seven on, the balance opens a hidden door in the
-- library, and its words lead back there.
MakeDialog{
  MuseumScaleWindow{ name = "museumscale", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/museumscale/museumscale", BGw = 1024, BGh = 768,
    scenarioID = 20006, scenario_Name = "sc20006", scenario_Music = "audio/music/museum.ogg",
    scenario_variables = {
      "MuseumScaleStartingDlgThereAreItems", "str",
        "'scripts/general_text_box.lua', body = 'museumscale_start'",
      -- the same once the first visit has laid one of them on a pan: the
      -- game names it
      "MuseumScaleStartingDlgSomeLaid", "str",
        "'scripts/general_text_box.lua', body = 'museumscale_start_laid'",
      "MuseumScaleStartingDlgThereAreNotItems", "str",
        "'scripts/general_text_box.lua', body = 'museumscale_start_empty'",
      "MuseumScaleSomeItemsMissingYetDlg", "str",
        "'scripts/general_text_box.lua', body = 'museumscale_missing'",
      "comicswindow", "str", "'scripts/general_text_box.lua', body = 'museumscale_done', leadsTo = 10008",
    },
    -- name, picture, left, top, layer, weight: the stand; the left end's
    -- chains and pan; the right end's; the seven objects on the left pan,
    -- the front row over the back row's feet; the pans' front rails; the
    -- beam
    specialSprites = {
      "stand", "images/sprites/museumscale/stand", 500, 114, 0, 0,
      "leftchains", "images/sprites/museumscale/chains", 275, 200, 0, 0,
      "leftpan", "images/sprites/museumscale/pan", 275, 400, 0, 0,
      "rightchains", "images/sprites/museumscale/chains", 665, 200, 0, 0,
      "rightpan", "images/sprites/museumscale/pan", 665, 400, 0, 0,
      "weight", "images/sprites/museumbibiliothec/weight", 306, 370, 0, 8,
      "buddha", "images/sprites/museumbibiliothec/buddha", 370, 349, 0, 7,
      "yellowmug", "images/sprites/museumbibiliothec/yellowmug", 448, 379, 0, 1,
      "gross_blue_book", "images/sprites/museumbibiliothec/gross_blue_book", 285, 432, 0, 6,
      "slim_blue_book", "images/sprites/museumbibiliothec/slim_blue_book", 348, 436, 0, 2,
      "brown_book", "images/sprites/museumbibiliothec/brown_book", 412, 422, 0, 4,
      "red_books", "images/sprites/museumbibiliothec/red_books", 456, 444, 0, 6,
      "leftfront", "images/sprites/museumscale/pan_front", 275, 400, 0, 0,
      "rightfront", "images/sprites/museumscale/pan_front", 665, 400, 0, 0,
      "beam", "images/sprites/museumscale/beam", 400, 135, 0, 0,
    },
    -- what to do, along the cornice
    Text{ name = "task", label = "museumscale_task", x = 20, y = 0, w = 720, h = 34,
          font = { "images/fonts/comic.mvec", 18, Color( 244, 228, 192 ) }, flags = kHAlignCenter + kVAlignCenter } },
  MiniGameBars( true )
}
