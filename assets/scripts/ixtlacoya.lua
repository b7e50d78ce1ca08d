-- The Ixtlacoya room (screen 10005): a scene over its picture, with the scenes' bars.
MakeDialog{
  ixtlacoyawindow{ name = "ixtlacoya", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10005, scenario_Name = "sc10005", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/ixtlacoya/ixtlacoya" } },
  SceneBars()
}
