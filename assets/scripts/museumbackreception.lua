-- The museum's back entrance (screen 10003): a scene over its picture, with the scenes' bars.
MakeDialog{
  museumbackreceptionwindow{ name = "museumbackreception", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10003, scenario_Name = "sc10003", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/museumbackreception/museumbackreception" } },
  SceneBars()
}
