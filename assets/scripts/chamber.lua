-- The chamber of curiosities (screen 10006): a scene over its picture, with the scenes' bars.
MakeDialog{
  chamberwindow{ name = "chamber", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10006, scenario_Name = "sc10006", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/chamber/chamber" } },
  SceneBars()
}
