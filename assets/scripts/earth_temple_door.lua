-- The earth temple's door (screen 10016): a scene over its picture, with the scenes' bars.
MakeDialog{
  earth_temple_doorwindow{ name = "earth_temple_door", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10016, scenario_Name = "sc10016", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/earth_temple_door/earth_temple_door" } },
  SceneBars()
}
