-- The merchant's house (screen 10012): a scene over its picture, with the scenes' bars.
MakeDialog{
  merchant_housewindow{ name = "merchant_house", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10012, scenario_Name = "sc10012", scenario_Music = "audio/music/village.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/merchant_house/merchant_house" } },
  SceneBars()
}
