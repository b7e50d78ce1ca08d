-- The museum's back hall (screen 10002): a scene over its picture, with the scenes' bars.
MakeDialog{
  museumbackwindow{ name = "museumback", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10002, scenario_Name = "sc10002", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/museumback/museumback" } },
  SceneBars()
}
