-- The merchant's card game (screen 20021): his table from above, a grid of
-- places (100 x 150, the empty place's picture) of four rows, one a suit
-- (trefle, carreau, coeur, pique from the top), and five columns, a run of
-- five ranks in order from the left, so that each place's centre is at
-- (314 + 130 column, 91 + 160 row). Each suit's offered card is an item of
-- the mini-game bar: taken there and laid on its own place it stays. The
-- cards are named by rank from 0 (the ace, "trefle_00") to 12 (the king).
-- Won, the words lead back to the merchant's house. The window draws no
-- picture of its own: the table is a picture behind it. The skip plate
-- lies at the top of the left rim, clear of the places.
MakeDialog{
  Bitmap{ name = "background", image = "images/backgrounds/cardpuzzle/cardpuzzle" },
  cardpuzzlewindow{ name = "cardpuzzle", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 20021, scenario_Name = "sc20021", scenario_Music = "audio/music/village.ogg",
    scenario_variables = {
      "card_puzzle_start_dlg", "str", "'scripts/general_text_box.lua', body = 'card_puzzle_start_dlg'",
      "card_puzzle_end_dlg", "str", "'scripts/general_text_box.lua', body = 'card_puzzle_end_dlg', leadsTo = 10012",
    },
    scenario_BgEffect_List = {
      "bgeff", "audio/ambient/village_harbour.ogg",
    },
    CardsPath = "images/sprites/cardpuzzle/cards/",
    MiniCardsPath = "images/sprites/cardpuzzle/mini/",
    TrefleFileNameStart = "trefle_%02d",
    CarreauFileNameStart = "carreau_%02d",
    CoeurFileNameStart = "coeur_%02d",
    PiqueFileNameStart = "pique_%02d",
    NumOfCardsPerColour = 13,
    SiluetImage = "images/sprites/cardpuzzle/place",
    CardPosStartX = 264, CardPosStartY = 16, CardGapX = 30, CardGapY = 10,
    ColNum = 5, RowNum = 4,
    -- the rule, on the brass plate under its heading
    Text{ name = "task", label = "cardpuzzle_task", x = 26, y = 288, w = 156, h = 132,
          font = { "images/fonts/insula.mvec", 16, Color( 42, 22, 6 ) }, flags = kHAlignCenter + kVAlignCenter } },
  MiniGameBars( true, { x = 12, y = 12, scale = 0.8 } )
}
