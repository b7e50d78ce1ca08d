-- Inside the water temple (screen 10022): a scene over its picture, with the scenes' bars.
MakeDialog{
  water_templewindow{ name = "water_temple", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10022, scenario_Name = "sc10022", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/water_temple/water_temple" } },
  SceneBars()
}
