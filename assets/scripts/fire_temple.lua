-- Inside the fire temple (screen 10023): a scene over its picture, with the scenes' bars.
MakeDialog{
  fire_templewindow{ name = "fire_temple", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10023, scenario_Name = "sc10023", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/fire_temple/fire_temple" } },
  SceneBars()
}
