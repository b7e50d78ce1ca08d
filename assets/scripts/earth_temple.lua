-- Inside the earth temple (screen 10021): a scene over its picture, with the scenes' bars.
MakeDialog{
  earth_templewindow{ name = "earth_temple", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10021, scenario_Name = "sc10021", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/earth_temple/earth_temple" } },
  SceneBars()
}
