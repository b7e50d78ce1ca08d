-- The professor's study (screen 10001): a scene over its picture, with the scenes' bars.
MakeDialog{
  profhausewindow{ name = "profhause", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10001, scenario_Name = "sc10001", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/profhause/profhause" } },
  SceneBars()
}
