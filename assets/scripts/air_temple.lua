-- Inside the air temple (screen 10024): a scene over its picture, with the scenes' bars.
MakeDialog{
  air_templewindow{ name = "air_temple", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10024, scenario_Name = "sc10024", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/air_temple/air_temple" } },
  SceneBars()
}
