-- The great temple's gate (screen 10025): a scene over its picture, with the scenes' bars.
MakeDialog{
  main_temple_doorwindow{ name = "main_temple_door", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10025, scenario_Name = "sc10025", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/main_temple_door/main_temple_door" } },
  SceneBars()
}
